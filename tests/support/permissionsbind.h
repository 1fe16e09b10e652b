#pragma once

// While one lives, the calling thread is bound by file permissions even as root (it sets aside
// the capabilities that override them), so tests of unreadable files and read-only folders run
// on every machine. The window and the test run on that one thread.
class PermissionsBind
{
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;
};
