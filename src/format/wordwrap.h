#pragma once

class QAction;
class RichTextControl;

// Word Warp: the document's right margin alternates between two fixed widths.
class WordWrap
{
public:
    WordWrap(RichTextControl& RT, QAction& entry);

    static constexpr double kUncheckedMarginTwips = 90000;
    static constexpr double kCheckedMarginTwips = 12000;

    // Runs as the entry's handler, after Qt has already flipped its check mark.
    void WordWarp_Click();

private:
    RichTextControl& RT;
    QAction& m_entry;
};
