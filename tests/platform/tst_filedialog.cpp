/*
 * Opens real file dialogs over a temporary directory of six small files and reads the widgets
 * inside them. The seam's call blocks while a dialog is up, so show() first posts a timer whose
 * callback finds the active dialog and hands it to the test's own function. What that function
 * leaves open is rejected, which lets the blocked call return. The files are made once, before the
 * first test, and shared by the rest, so a test must not add or remove any.
 */
#include "document/documenttexts.h"
#include "platform/qtmodalseam.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

// The file dialog as the user meets it: what its list of entries reads, which files each
// entry lists, which entry comes back, and whether its columns can be read.
class FileDialogTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Shows the dialog, runs whileOpen in it, then closes it unless whileOpen accepted it.
    std::optional<FileDialogResult> show(FileDialogRequest request,
                                         const std::function<void(QFileDialog&)>& whileOpen)
    {
        // The request is a copy, so the caller's stays as it was; whatever directory it named is
        // replaced.
        request.initDir = dir.path();
        QtModalSeam seam;
        // Has to be posted before the blocking call below: it fires once the dialog's own event
        // loop is running.
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Runs however the callback ends. An accepted dialog is already hidden by then, so its
            // result is not turned into a cancel.
            auto done = qScopeGuard([d] {
                if (d->isVisible())
                    d->reject();
            });
            whileOpen(*d);
        });
        return seam.fileDialog(request);
    }

    // Needs Qt's own dialog, which has a tree view among its children; there is no check for null.
    static QTreeView& details(QFileDialog& d) { return *d.findChild<QTreeView*>(); }

    static QStringList listed(QFileDialog& d)
    {
        QTreeView& tree = details(d);
        QStringList names;
        // Rows are counted under the tree's root index, the directory shown, and not at the top of
        // the model.
        for (int row = 0; row < tree.model()->rowCount(tree.rootIndex()); ++row)
            names << tree.model()->index(row, 0, tree.rootIndex()).data().toString();
        // The view's order does not matter then, but expected lists must be in this order too:
        // capitals first, so README comes before a.TXT.
        names.sort();
        return names;
    }

    static QStringList entries(QFileDialog& d)
    {
        QStringList out;
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // A missing combo box gives an empty list, which fails the comparison instead of crashing.
        for (int i = 0; combo && i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // What of the first row cannot be read whole, and whether the columns pass the edge.
    static QString cutShort(QTreeView& tree)
    {
        QHeaderView* header = tree.header();
        const QFontMetrics fm(tree.font());
        // With no rows this index is invalid and its texts are empty, so callers wait for the list
        // to fill first.
        const QModelIndex first = tree.model()->index(0, 0, tree.rootIndex());
        QStringList cut;
        // Starts at 1, which leaves the name column out of the check.
        for (int column = 1; column < header->count(); ++column) {
            const QString text = first.siblingAtColumn(column).data().toString();
            // A column exactly as wide as its text counts as cut, since a cell also needs margins.
            // The size hint covers the heading, which may be wider than the text.
            if (header->sectionSize(column) <= fm.horizontalAdvance(text) ||
                header->sectionSize(column) < header->sectionSizeHint(column))
                cut << text;
        }
        if (header->length() > tree.viewport()->width())
            cut << QStringLiteral("the columns' edge %1 beyond the view's %2")
                       .arg(header->length())
                       .arg(tree.viewport()->width());
        return cut.join(QStringLiteral(", "));
    }

private slots:
    void initTestCase()
    {
        for (const char* name : {"README", "a.TXT", "b.txt", "c.Rtf", "d.tpd", "e.DOC"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
    }

    void entriesReadAsTheirLabels_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("open") << documenttexts::kOpenFilter
                              << QStringList{"TPD Files(*.tpd)", "RTF Files(*.rtf)",
                                             "Document Files(*.doc)", "TEXT FILES(*.txt)",
                                             "ALL FILES(*.*)"};
        // Some labels here have brackets and some do not: each must appear as written, with no
        // pattern added or removed.
        QTest::newRow("save") << documenttexts::kSaveFilter
                              << QStringList{"TPD Files", "TEXT FILES", "RTF Files(*.rtf)",
                                             "Document Files(*.doc)", "ALL FILES"};
    }

    // They used to show the case-folding patterns: "TPD Files (*.[tT][pP][dD])".
    void entriesReadAsTheirLabels()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, labels);
        // Entries count from 1, and each round opens a new dialog, five in all for five labels.
        for (int entry = 1; entry <= labels.size(); ++entry) {
            QStringList shown;
            const auto result =
                show({FileDialogKind::Open, {}, filter, entry, {}, {}, false}, [&](QFileDialog& d) {
                    shown = entries(d);
                    // An existing file, as an open dialog does not accept a missing one. It is the
                    // same for each entry, even those that do not list it.
                    d.selectFile(dir.filePath(QStringLiteral("b.txt")));
                    // QFileDialog makes accept() protected and QDialog has it public; through the
                    // cast the virtual call still reaches QFileDialog's version.
                    static_cast<QDialog&>(d).accept();
                });
            // Compared out here because a failed check leaves only the function it stands in;
            // within the lambda it would not end the test.
            QCOMPARE(shown, labels);
            QVERIFY(result);
            // The entry the dialog started on comes back as the one chosen.
            QCOMPARE(result->filterIndex, entry);
        }
    }

    void eachEntryListsItsFilesInAnyLetterCase_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("names");
        const QStringList all{"README", "a.TXT", "b.txt", "c.Rtf", "d.tpd", "e.DOC"};
        QTest::newRow("ALL FILES lists a name without a dot")
            << documenttexts::kSaveFilter << 5 << all;
        QTest::newRow("ALL FILES(*.*) with its blank") << documenttexts::kOpenFilter << 5 << all;
        // One pattern has to find both .TXT and .txt.
        QTest::newRow("TEXT FILES")
            << documenttexts::kSaveFilter << 2 << QStringList{"a.TXT", "b.txt"};
        QTest::newRow("RTF Files") << documenttexts::kOpenFilter << 2 << QStringList{"c.Rtf"};
        QTest::newRow("Document Files") << documenttexts::kOpenFilter << 3 << QStringList{"e.DOC"};
    }

    void eachEntryListsItsFilesInAnyLetterCase()
    {
        QFETCH(QString, filter);
        QFETCH(int, entry);
        QFETCH(QStringList, names);
        // The file system model fills in the background, so the list is read again until it
        // matches or time runs out. The dialog is then rejected and its result ignored.
        show({FileDialogKind::Open, {}, filter, entry, {}, {}, false},
             [&](QFileDialog& d) { QTRY_COMPARE(listed(d), names); });
    }

    // The date column was cut short, its times lost behind the dialog's edge.
    void columnsAreShownWhole()
    {
        show({FileDialogKind::Save, {}, documenttexts::kSaveFilter, 5, {}, {}, false},
             [&](QFileDialog& d) {
                 QTRY_VERIFY(!listed(d).isEmpty());
                 QTreeView& tree = details(d);
                 // The tree exists even while the dialog shows its plain list, and the widths of a
                 // hidden tree would prove nothing.
                 QVERIFY(tree.isVisible());
                 // Tried again because widths can still change after the rows arrive; the second
                 // call puts what is cut into the failure message.
                 QTRY_VERIFY2(cutShort(tree).isEmpty(), qPrintable(cutShort(tree)));
             });
    }
};

// Makes the QApplication that the timer and the modal dialogs run in.
QTEST_MAIN(FileDialogTest)
#include "tst_filedialog.moc"
