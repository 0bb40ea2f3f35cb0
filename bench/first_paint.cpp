#include "bench/first_paint.h"

#include <sys/resource.h>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace velmora::bench {
namespace {

void Report() {
    const char* start = std::getenv("BENCH_T0");
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    const double ms = start ? static_cast<double>(nowNs - std::atoll(start)) / 1e6 : -1.0;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("first_paint_ms=%.2f peak_rss_kb=%ld\n", ms, usage.ru_maxrss);
    std::fflush(stdout);
}

// Watches the whole application: a window whose children cover it (the editor's form in its
// scroll area) gets no paint of its own, so the first paint of the window or of any widget in it
// counts.
class FirstPaintWatch : public QObject {
  public:
    explicit FirstPaintWatch(QWidget& window) : QObject(&window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && InWindow(watched)) {
            seen_ = true;
            // Runs once this paint and the flush of the frame to the screen are done.
            QTimer::singleShot(0, [] {
                Report();
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool InWindow(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == &window_ || window_.isAncestorOf(widget));
    }

    QWidget& window_;
    bool seen_ = false;
};

}  // namespace

void ReportFirstPaint(QWidget& window) {
    qApp->installEventFilter(new FirstPaintWatch(window));
}

}  // namespace velmora::bench
