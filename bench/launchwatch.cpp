// Starts a program on the current X display and tells how long its screen took to reach the
// picture it settles on: the moment a user sees the document, whatever the program does to
// get there. Prints the seconds on standard output.
//
//   launchwatch [--settle SECONDS] [--timeout SECONDS] [--frames FOLDER] PROGRAM ARGS...
// --frames saves each distinct frame as MILLISECONDS.png, to see what was counted.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Frame
{
    qint64 ms;
    QImage picture;
};

// A small grey picture: enough to see a page of text appear, too coarse to see a caret blink.
QImage sample(QScreen* screen)
{
    const QImage full = screen->grabWindow(0).toImage();
    return full
        .scaled(full.width() / 4, full.height() / 4, Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

bool differs(uchar a, uchar b)
{
    return std::abs(int(a) - int(b)) > 32;
}

// Two pictures are the same to the eye when few of their pixels in the area differ by much.
bool alike(const QImage& a, const QImage& b, QRect area = {})
{
    if (area.isNull())
        area = a.rect();
    qint64 differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            differing += differs(p[x], q[x]);
    }
    return differing * 1000 <= qint64(area.width()) * area.height();
}

// Where the program drew, from the empty screen to the settled one.
QRect drawn(const QImage& empty, const QImage& settled)
{
    QRect box;
    for (int y = 0; y < settled.height(); ++y)
        for (int x = 0; x < settled.width(); ++x)
            if (differs(empty.constScanLine(y)[x], settled.constScanLine(y)[x]))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    double settle = 3, timeout = 180;
    QString framesFolder;
    while (args.size() >= 2 && args.first().startsWith("--")) {
        const QString option = args.takeFirst();
        const QString value = args.takeFirst();
        if (option == "--frames")
            framesFolder = value;
        else
            (option == "--settle" ? settle : timeout) = value.toDouble();
    }
    if (args.isEmpty()) {
        std::fprintf(
            stderr,
            "usage: launchwatch [--settle S] [--timeout S] [--frames DIR] PROGRAM ARGS...\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    std::vector<Frame> frames{{0, sample(screen)}};
    QElapsedTimer clock;
    clock.start();
    program.start(args.first(), args.mid(1));
    if (!program.waitForStarted(10000)) {
        std::fprintf(stderr, "launchwatch: cannot start %s\n", qPrintable(args.first()));
        return 1;
    }

    // Frames are kept only when the screen changed; the last one is the settled picture.
    qint64 lastChange = -1;
    bool settled = false;
    while (!settled && clock.elapsed() < qint64(timeout * 1000)) {
        if (program.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "launchwatch: the program ended\n");
            return 1;
        }
        QThread::msleep(10);
        QImage now = sample(screen);
        const qint64 ms = clock.elapsed();
        if (!alike(now, frames.back().picture)) {
            frames.push_back({ms, std::move(now)});
            lastChange = ms;
        }
        settled = lastChange >= 0 && ms - lastChange >= qint64(settle * 1000);
    }
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    program.waitForFinished(5000);
    if (!framesFolder.isEmpty())
        for (const Frame& frame : frames)
            frame.picture.save(
                QString("%1/%2.png").arg(framesFolder).arg(frame.ms, 6, 10, QChar('0')));
    if (!settled) {
        std::fprintf(stderr, "launchwatch: the screen did not settle in %.0f s\n", timeout);
        return 1;
    }
    // The first frame from which on the window's upper half (its bars and the document's first
    // lines) looks as it settled; what comes later below, such as a scroll bar once the whole
    // document is laid out, is not what the user waits for.
    const QImage& last = frames.back().picture;
    QRect area = drawn(frames.front().picture, last);
    area.setHeight(std::max(1, area.height() / 2));
    size_t first = frames.size() - 1;
    while (first > 1 && alike(frames[first - 1].picture, last, area))
        --first;
    std::printf("%.3f\n", frames[first].ms / 1000.0);
    return 0;
}
