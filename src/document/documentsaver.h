#pragma once

#include "platform/richtextcontrol.h"

#include <QString>

class ModalSeam;

// The entry of the save list that writes plain text; every other entry writes RTF.
constexpr int kTextFilesEntry = 2;

constexpr int kRtfFilesEntry = 3;

FileFormat formatForSaveEntry(int filterIndex);
// The entry a save dialog starts on: the one carried over from the last file dialog, unless
// accepting it would change the document's format unasked.
int startingSaveEntry(int carried, FileFormat current);

// Writes the whole document. The file is replaced only once the new one is complete, so a
// failure leaves it as it was; the user is told which file failed and why, and false comes
// back.
bool writeDocument(RichTextControl& rt, ModalSeam& seam, const QString& path, FileFormat format);
