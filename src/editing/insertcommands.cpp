/*
 * Puts files and clipboard pictures into the document at the selection. Commands that take files
 * run inside trapInvalidPath, which turns an exception into a message box and restores the
 * dialog's name and filter entry. Documents are read into the hidden RT2 first and then copied
 * over as text or RTF, while pictures are embedded by path. A clipboard picture has no path, so it
 * is written to a temporary bitmap first. Each insertion takes its undo snapshot before touching
 * the document.
 */
#include "insertcommands.h"

#include "platform/actionregistry.h"
#include "platform/commondialog.h"
#include "platform/fixedpaths.h"
#include "platform/modalseam.h"
#include "platform/platformerror.h"
#include "platform/resumenext.h"
#include "platform/richtextcontrol.h"
#include "undosnapshot.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QScopeGuard>
#include <QTemporaryFile>

// Captions and patterns alternate between the bars, so an added entry needs both parts or the
// later ones shift.
const QString InsertCommands::kDocumentFilter = QStringLiteral(
    "TPD Files(*.tpd)|*.tpd|RTF Files(*.rtf)|*.rtf|Document Files(*.doc)|*.doc|TEXT "
    "FILES(*.txt)|*.TXT|"
    "All Picture Files(*.bmp;*.gif;*.jpg;*.ico;*.cur;*.dib;*.wmf;*.emf)|"
    "*.BMP;*.GIF;*.JPG;*.ICO;*.CUR;*.DIB;*.WMF;*.EMF|Windows Bitmap(*.bmp;*.dib)|*.BMP;*.DIB|"
    "Graphics InterchangeFormat(*.gif)|*.GIF|JPEG Filter(*.jpeg;*.jpg)|*.JPG;*.jpeg|"
    "Icon Files(*.ico;.*.cur) |*.ICO;*.CUR|Meta Files(*.wmf;*.emf) | *.WMF;*.EMF|All Files| *.*");

const QString InsertCommands::kPictureFilter = QStringLiteral(
    "All Picture Files(*.bmp;*.gif;*.jpg;*.ico;*.cur;*.dib;*.wmf;*.emf)|"
    "*.BMP;*.GIF;*.JPG;*.ICO;*.CUR;*.DIB;*.WMF;*.EMF|Windows Bitmap(*.bmp;*.dib)|*.BMP;*.DIB|"
    "Graphics InterchangeFormat(*.gif)|*.GIF|JPEG Filter(*.jpeg;*.jpg)|*.JPG;*.jpeg|"
    "Icon Files(*.ico;.*.cur) |*.ICO;*.CUR|Meta Files(*.wmf;*.emf) | *.WMF;*.EMF|All Files| *.*");

namespace {

bool clipboardHasPicture()
{
    // The clipboard may return no data object at all, hence the null test before hasImage().
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

} // namespace

InsertCommands::InsertCommands(RichTextControl& rt, RichTextControl& scratch, QLabel& picture,
                               CommonDialog& dialog, ModalSeam& modalSeam, ActionRegistry& actions,
                               UndoSnapshot& undo)
    : RT(rt), RT2(scratch), Image1(picture), cd(dialog), seam(modalSeam), m_actions(actions),
      m_undo(undo)
{
    m_actions.on(QStringLiteral("FromFile"), [this] { FromFile_Click(); });
    m_actions.on(QStringLiteral("FromFilePicture"), [this] { FromFilePicture_Click(); });
    m_actions.on(QStringLiteral("fromClipboard"), [this] { fromClipboard_Click(); });
    m_actions.on(QStringLiteral("PasteSpecial"), [this] { PasteSpecial_Click(); });
    // This class is not a QObject, so RT serves as the connection's context and the connection
    // goes when RT is destroyed. The handlers capture this, so the object must live as long as
    // they can be called.
    QObject::connect(m_actions.menu(QStringLiteral("Insert")), &QMenu::aboutToShow, &RT, [this] {
        m_actions.run(QStringLiteral("Insert_Click"), [this] { Insert_Click(); });
    });
}

void InsertCommands::Insert_Click()
{
    resumeNext([&] {
        m_actions.action(QStringLiteral("fromClipboard"))->setEnabled(clipboardHasPicture());
    });
}

void InsertCommands::fromClipboard_Click()
{
    insertClipboardPicture();
}

void InsertCommands::PasteSpecial_Click()
{
    insertClipboardPicture();
    resumeNext([&] { RT.SetFocus(); });
}

void InsertCommands::insertClipboardPicture()
{
    resumeNext([&] { m_undo.TakeRtfSnapshot(); });
    // Declared outside the step that fills it, so that it is still null for the test below if the
    // clipboard could not be read.
    QImage picture;
    resumeNext([&] {
        picture = QGuiApplication::clipboard()->image();
        if (picture.isNull())
            Image1.clear();
        else
            Image1.setPixmap(QPixmap::fromImage(picture));
    });
    if (picture.isNull())
        return;
    // A private file of a unique name in the user's temporary folder, removed on return
    // whatever happens.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty())
        return;
    // The X characters are replaced to make the name unique, and the .bmp ending is kept.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("tolvanpad-XXXXXX.bmp")));
    // Flushing belongs to the check: buffered data that cannot reach the disk would leave an
    // incomplete bitmap to embed.
    if (!file.open() || !picture.save(&file, "BMP") || !file.flush())
        return;
    // Closing does not delete the file; that happens when the object is destroyed, so it has to
    // stay in scope until the picture has been embedded by name.
    file.close();
    resumeNext([&] { RT.EmbeddedObjectsAdd(file.fileName()); });
}

void InsertCommands::trapInvalidPath(const std::function<void()>& command)
{
    // The chosen file is not the document's: the dialog's name and entry stay as they were.
    const QString fileName = cd.FileName;
    const int filterIndex = cd.FilterIndex;
    // Runs on every way out, including a cancelled dialog and a caught exception. If the dialog
    // held "a.rtf" and the user inserts "b.gif", it holds "a.rtf" again afterwards.
    auto restore = qScopeGuard([&] {
        cd.FileName = fileName;
        cd.FilterIndex = filterIndex;
    });
    try {
        command();
    } catch (const std::exception& e) {
        MsgBox(seam, QStringLiteral("Invalid Path"), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Path not available"), failureDetail(e));
    } catch (...) {
        // What was thrown is not a std::exception, so the same box appears without a failure
        // detail.
        MsgBox(seam, QStringLiteral("Invalid Path"), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Path not available"));
    }
}

void InsertCommands::FromFile_Click()
{
    trapInvalidPath([&] {
        m_undo.TakeRtfSnapshot();
        cd.Filter = kDocumentFilter;
        // This leaves only the lambda; trapInvalidPath still restores the dialog's fields.
        if (!cd.ShowOpen())
            return;
        insertDocument(cd.FileName);
    });
}

void InsertCommands::insertDocument(const QString& path)
{
    // A picture read as text would be a screenful of noise; it goes in as a picture.
    if (RichTextControl::IsPictureFile(path)) {
        RT.EmbeddedObjectsAdd(path);
        return;
    }
    // Reading into the scratch control first means that a load that throws leaves the document as
    // it was.
    RT2.LoadFile(path);
    // Plain text replaces the selection as characters; other formats go over as RTF to bring their
    // formatting along.
    if (RT2.LoadedFormat() == FileFormat::Text) {
        RT.setSelText(RT2.Text());
        return;
    }
    RT.insertRtf(RT2.TextRTF());
}

void InsertCommands::FromFilePicture_Click()
{
    trapInvalidPath([&] {
        m_undo.TakeRtfSnapshot();
        cd.DialogTitle = QStringLiteral("Open file a Picture file");
        cd.InitDir = fixedpaths::map(QStringLiteral("C:\\WINDOWS"));
        cd.Filter = kPictureFilter;
        if (!cd.ShowOpen())
            return;
        RT.EmbeddedObjectsAdd(cd.FileName);
    });
}

void InsertCommands::dropPictures(const QStringList& paths, int position)
{
    trapInvalidPath([&] {
        m_undo.TakeRtfSnapshot();
        RT.setSelStart(position);
        // One snapshot covers the whole drop. An exception ends the loop: if the second of three
        // files throws, the first stays in, the third is not tried and one box appears.
        for (const QString& path : paths)
            RT.EmbeddedObjectsAdd(path);
    });
}
