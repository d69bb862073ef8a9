// The flush in front of Qt's: QtWidgets calls QBackingStore::flush through
// the dynamic linker, which finds this program's definition first; it
// records the region and hands the call on to QtGui's own.
#include "FlushLog.h"

#include <QBackingStore>
#include <chrono>
#include <cstring>
#include <dlfcn.h>

namespace kestrel {

namespace {

using TQtFlush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);

// The lookup runs once, on the first call, and its result is kept, even a null one.
TQtFlush QtFlush() {
    static const TQtFlush flush = [] {
        constexpr const char* name = "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint";
        // RTLD_NEXT searches only the libraries loaded after this program, so it skips the
        // definition below, which would otherwise call itself forever.
        void* found = dlvsym(RTLD_NEXT, name, "Qt_6");
        if (!found)
            found = dlsym(RTLD_NEXT, name);
        TQtFlush f = nullptr;
        // Copies the bits because C++ does not guarantee a cast from void* to a function pointer.
        std::memcpy(&f, &found, sizeof f);
        return f;
    }();
    return flush;
}

std::vector<TFlushLog::TFlush>& Log() {
    static std::vector<TFlushLog::TFlush> log;
    return log;
}

} // namespace

// Refers to the live log: a later flush may invalidate iterators into it.
const std::vector<TFlushLog::TFlush>& TFlushLog::Flushes() {
    return Log();
}

void TFlushLog::Clear() {
    Log().clear();
}

// Counts repainted pixels again: two flushes of the same 10 x 10 square give 200, while Union()
// covers 100.
int64_t TFlushLog::Area() {
    int64_t area = 0;
    for (const TFlush& f : Log())
        area += AreaOf(f.Region);
    return area;
}

QRegion TFlushLog::Union() {
    QRegion all;
    for (const TFlush& f : Log())
        all += f.Region;
    return all;
}

double TFlushLog::Milliseconds() {
    double ms = 0;
    for (const TFlush& f : Log())
        ms += f.Milliseconds;
    return ms;
}

bool TFlushLog::Hooked() {
    return QtFlush() != nullptr;
}

// The rectangles of a QRegion never overlap, so their areas simply add up.
int64_t AreaOf(const QRegion& region) {
    int64_t area = 0;
    for (const QRect& r : region)
        area += int64_t(r.width()) * r.height();
    return area;
}

} // namespace kestrel

// The first call's time includes the symbol lookup.
void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
    const auto start = std::chrono::steady_clock::now();
    if (const kestrel::TQtFlush qtFlush = kestrel::QtFlush())
        qtFlush(this, region, window, offset);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    kestrel::Log().push_back({region, ms});
}
