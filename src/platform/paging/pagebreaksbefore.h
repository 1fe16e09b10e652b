#pragma once

class QTextDocument;

// Paragraphs the file starts on a new page of their own (\pagebb, kept with the paragraph's
// words Qt has no place for), and those that start a section on a new page, get Qt's page
// break before. For a copy laid out for printing:
// the break is the file's word, written back as it was read.
void breakPagesBefore(QTextDocument& document);
