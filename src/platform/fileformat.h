#pragma once

// What a document file holds, as LoadFile found it and SaveFile writes it.
enum class FileFormat { Rtf = 0, Text = 1 };
