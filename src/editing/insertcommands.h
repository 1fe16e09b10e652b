#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ActionRegistry;
class CommonDialog;
class ModalSeam;
class QLabel;
class RichTextControl;
class UndoSnapshot;

// The Insert menu and Paste Special: documents and pictures from files, pictures from the
// clipboard.
class InsertCommands
{
public:
    // RT2 reads the files that go in, Image1 holds the clipboard's picture; neither is shown.
    InsertCommands(RichTextControl& RT, RichTextControl& RT2, QLabel& Image1, CommonDialog& cd,
                   ModalSeam& seam, ActionRegistry& actions, UndoSnapshot& undo);

    static const QString kDocumentFilter;
    static const QString kPictureFilter;

    void Insert_Click();
    void FromFile_Click();
    void FromFilePicture_Click();
    void fromClipboard_Click();
    void PasteSpecial_Click();
    // Picture files dropped on the document go in where they were dropped, as From File puts
    // one in at the caret.
    void dropPictures(const QStringList& paths, int position);

    // The controls the commands work through, never shown.
    const RichTextControl& scratchDocument() const { return RT2; }
    const QLabel& clipboardPicture() const { return Image1; }

private:
    void insertClipboardPicture();
    void insertDocument(const QString& path);
    // Runs a From File command: any failure ends it with the one box.
    void trapInvalidPath(const std::function<void()>& command);

    RichTextControl& RT;
    RichTextControl& RT2;
    QLabel& Image1;
    CommonDialog& cd;
    ModalSeam& seam;
    ActionRegistry& m_actions;
    UndoSnapshot& m_undo;
};
