#pragma once

#include "platform/richtextcontrol.h"

#include <QString>

class ModalSeam;

// The entry of the save list that writes plain text; every other entry writes RTF.
constexpr int kTextFilesEntry = 2;

FileFormat formatForSaveEntry(int filterIndex);

// Writes the whole document. The file is replaced only once the new one is complete, so a
// failure leaves it as it was; the user is told which file failed and why, and false comes
// back.
bool writeDocument(RichTextControl& rt, ModalSeam& seam, const QString& path, FileFormat format);
