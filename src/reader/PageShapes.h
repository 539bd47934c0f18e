#pragma once
// Which pages of a comic are wide (a scanned double page), told by their pictures' headers
// alone. Opening a comic measures only the few pages it shows first; the rest are measured
// on a worker, since one pass over a large solid archive takes seconds.
#include "platform/Worker.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// An entry of the page list measured: the size its picture's header declares (empty when the
// header cannot be read) and whether it is wide. A page whose header cannot be read counts as
// upright, as it would have been paired before.
struct MeasuredPage {
    int index = -1;
    bool wide = false;
    QSize size;
};
using PageShapes = std::vector<MeasuredPage>;

// Measures the entries `indices` of `pages` (blank markers excluded by the caller) in one pass
// over the archive that ends once they are read, on the calling thread. `stopRequested` (may
// be empty) abandons the pass; what was measured by then is answered.
PageShapes MeasurePages(const QString& archive, const QStringList& pages,
                        const std::vector<int>& indices,
                        const std::function<bool()>& stopRequested = {});

// How many pages MeasurePages measured so far on the user-interface thread and on any other:
// what opening a comic read before it showed, for tests.
struct PageShapeCount {
    int uiThread = 0;
    int otherThreads = 0;
};
PageShapeCount PageShapesSoFar();

// Measures pages on a worker and hands the shapes to the user-interface thread.
class PageShapeReader {
public:
    explicit PageShapeReader(std::function<void(PageShapes&&)> onReady)
        : onReady_(std::move(onReady)) {}
    ~PageShapeReader() { Stop(); }
    PageShapeReader(const PageShapeReader&) = delete;
    PageShapeReader& operator=(const PageShapeReader&) = delete;

    // Stops any earlier work, then measures. Without an application nothing starts (the
    // hand-over would run on the worker): false, and the caller measures now instead.
    bool Start(const QString& archive, const QStringList& pages, std::vector<int> indices);
    // Abandons the pass and joins the worker; nothing is handed over after this.
    void Stop();
    // From Start until the shapes were handed over or the work stopped (user-interface thread).
    bool Busy() const { return busy_; }

private:
    std::function<void(PageShapes&&)> onReady_;
    bool busy_ = false;
    // Last: stopped before the state its job uses goes.
    Worker worker_;
};
