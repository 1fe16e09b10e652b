#pragma once

#include <QString>

// The file commands' own texts, character for character as the user sees them.
namespace documenttexts {

inline const QString kApp = QStringLiteral("Tolvanpad");

inline const QString kSaveFilter =
    QStringLiteral("TPD Files|*.tpd|TEXT FILES|*.TXT|RTF Files(*.rtf)|*.rtf|Document "
                   "Files(*.doc)|*.doc|ALL FILES|*.*");
// Another order than the save list; its last pattern begins with a blank.
inline const QString kOpenFilter =
    QStringLiteral("TPD Files(*.tpd)|*.tpd|RTF Files(*.rtf)|*.rtf|Document "
                   "Files(*.doc)|*.doc|TEXT FILES(*.txt)|*.TXT|ALL FILES(*.*)| *.*");

// Two blanks at the end: with a current file its path follows them.
inline const QString kSavePrompt = QStringLiteral("do you want to save the document  ");
inline const QString kQuitPrompt = QStringLiteral("do you want to save the document as ");
inline const QString kOverwriteSuffix = QStringLiteral("already exists ! Over Ride?");
inline const QString kSaveAgain = QStringLiteral("Error Occured Please save again");
inline const QString kInvalidPath = QStringLiteral("Invaild Path ");

// "save as" and "Save as" differ in case.
inline const QString kSaveAsTitle = QStringLiteral("save as");
inline const QString kOverwriteTitle = QStringLiteral("Save as");
inline const QString kSaveFileAsTitle = QStringLiteral("save file as");
inline const QString kNewLoopTitle = QStringLiteral("save file as ");
inline const QString kSaveAgainTitle = QStringLiteral("save again");
inline const QString kOpenTitle = QStringLiteral("SELECT A FILE TO OPEN");

inline const QString kUntitledPath = QStringLiteral("c:\\my documents\\untitled.txt");
inline const QString kUntitledName = QStringLiteral("untitled.txt");
inline const QString kDocumentsFolder = QStringLiteral("C:\\MY DOCUMENTS");

} // namespace documenttexts
