#include "insertcommands.h"

#include "app/frmword.h"
#include "chrome/resumenext.h"
#include "platform/fixedpaths.h"
#include "platform/modalseam.h"
#include "platform/platformerror.h"
#include "platform/rtf/picture.h"
#include "platform/rtf/rtfreader.h"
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
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

} // namespace

InsertCommands::InsertCommands(frmword& window) : w(window)
{
    w.on(QStringLiteral("FromFile"), [this] { FromFile_Click(); });
    w.on(QStringLiteral("FromFilePicture"), [this] { FromFilePicture_Click(); });
    w.on(QStringLiteral("fromClipboard"), [this] { fromClipboard_Click(); });
    w.on(QStringLiteral("PasteSpecial"), [this] { PasteSpecial_Click(); });
    QObject::connect(w.menu(QStringLiteral("Insert")), &QMenu::aboutToShow, w.RT, [this] {
        w.dispatcher.run(QStringLiteral("Insert_Click"), [this] { Insert_Click(); });
    });
}

void InsertCommands::Insert_Click()
{
    resumeNext(
        [&] { w.action(QStringLiteral("fromClipboard"))->setEnabled(clipboardHasPicture()); });
}

void InsertCommands::fromClipboard_Click()
{
    insertClipboardPicture();
}

void InsertCommands::PasteSpecial_Click()
{
    insertClipboardPicture();
    resumeNext([&] { w.RT->SetFocus(); });
}

void InsertCommands::insertClipboardPicture()
{
    resumeNext([&] { w.undo().TakeRtfSnapshot(); });
    QImage picture;
    resumeNext([&] {
        picture = QGuiApplication::clipboard()->image();
        if (picture.isNull())
            w.Image1->clear();
        else
            w.Image1->setPixmap(QPixmap::fromImage(picture));
    });
    if (picture.isNull())
        return;
    // A private file of a unique name in the user's temporary folder, removed on return
    // whatever happens.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty())
        return;
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("tolvanpad-XXXXXX.bmp")));
    if (!file.open() || !picture.save(&file, "BMP") || !file.flush())
        return;
    file.close();
    resumeNext([&] { w.RT->EmbeddedObjectsAdd(file.fileName()); });
}

void InsertCommands::trapInvalidPath(const std::function<void()>& command)
{
    // The chosen file is not the document's: the dialog's name and entry stay as they were.
    const QString fileName = w.cd.FileName;
    const int filterIndex = w.cd.FilterIndex;
    auto restore = qScopeGuard([&] {
        w.cd.FileName = fileName;
        w.cd.FilterIndex = filterIndex;
    });
    try {
        command();
    } catch (const std::exception& e) {
        MsgBox(w.seam, QStringLiteral("Invalid Path"), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Path not available"), failureDetail(e));
    } catch (...) {
        MsgBox(w.seam, QStringLiteral("Invalid Path"), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Path not available"));
    }
}

void InsertCommands::FromFile_Click()
{
    trapInvalidPath([&] {
        w.undo().TakeRtfSnapshot();
        w.cd.Filter = kDocumentFilter;
        if (!w.cd.ShowOpen())
            return;
        insertDocument(w.cd.FileName);
    });
}

void InsertCommands::insertDocument(const QString& path)
{
    // A picture read as text would be a screenful of noise; it goes in as a picture.
    if (RichTextControl::IsPictureFile(path)) {
        w.RT->EmbeddedObjectsAdd(path);
        return;
    }
    w.RT2->LoadFile(path);
    if (w.RT2->LoadedFormat() == FileFormat::Text) {
        w.RT->setSelText(w.RT2->Text());
        return;
    }
    QTextCursor at = w.RT->textCursor();
    rtf::insertRtf(at, w.RT2->TextRTF());
    w.RT->setTextCursor(at);
}

void InsertCommands::FromFilePicture_Click()
{
    trapInvalidPath([&] {
        w.undo().TakeRtfSnapshot();
        w.cd.DialogTitle = QStringLiteral("Open file a Picture file");
        w.cd.InitDir = fixedpaths::map(QStringLiteral("C:\\WINDOWS"));
        w.cd.Filter = kPictureFilter;
        if (!w.cd.ShowOpen())
            return;
        w.RT->EmbeddedObjectsAdd(w.cd.FileName);
    });
}

void InsertCommands::dropPictures(const QStringList& paths, int position)
{
    trapInvalidPath([&] {
        w.undo().TakeRtfSnapshot();
        w.RT->setSelStart(position);
        for (const QString& path : paths)
            w.RT->EmbeddedObjectsAdd(path);
    });
}
