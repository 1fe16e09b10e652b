#pragma once

#include <QString>

// The program's fixed Windows paths, mapped to their places on this system. On Windows they
// stay as they are.
namespace fixedpaths {

// "c:\my documents\untitled.txt", "C:\MY DOCUMENTS", "C:\WINDOWS", "D:\TOLDEV\TOLVANPAD.HLP".
QString map(const QString& windowsPath);

// The program's own folder.
QString appPath();

// The installed help's start page.
QString helpFile();

} // namespace fixedpaths
