#pragma once

#include "modalseam.h"

#include <QString>
#include <memory>

class QPrinter;

// The one common dialog of the main window. Its properties keep their values from one
// dialog to the next; the commands rely on that.
class CommonDialog
{
public:
    explicit CommonDialog(ModalSeam& seam);
    ~CommonDialog();

    QString FileName;
    QString Filter;
    int FilterIndex = 1;
    QString DialogTitle;
    QString InitDir;
    bool CancelError = false;
    int Flags = 0;
    OleColor Color = 0;
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    // The paper, orientation and margins of the last page-setup dialog.
    rtf::PageSetup PageSetup;
    QString HelpFile;
    int HelpCommand = 0;

    // Each returns true when the user accepted. A Cancel raises error 32755 while
    // CancelError is true; otherwise it returns false and every property stays.
    bool ShowOpen();
    bool ShowSave();
    bool ShowColor();
    bool ShowFont();
    bool ShowPrinter();
    bool ShowPageSetup();
    void ShowHelp();

    // The printer chosen in the last printer dialog.
    QPrinter* PrinterDC() const;

    // DialogTitle belongs to the file dialogs; the others keep their own titles.
    static inline const QString kColorTitle = QStringLiteral("Color");
    static inline const QString kFontTitle = QStringLiteral("Font");
    static inline const QString kPrinterTitle = QStringLiteral("Print");
    static inline const QString kPageSetupTitle = QStringLiteral("Page Setup");

    static constexpr int OFN_OVERWRITEPROMPT = 0x2;
    static constexpr int CF_EFFECTS = 0x100;
    static constexpr int PD_NOPAGENUMS = 0x8;

private:
    bool showFileDialog(FileDialogKind kind);
    bool cancelled();

    ModalSeam& m_seam;
    mutable std::unique_ptr<QPrinter> m_printer;
};
