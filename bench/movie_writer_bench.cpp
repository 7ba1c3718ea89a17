// Writing movie frames: one frame converted to the movie's colours, encoded
// as Motion JPEG and appended to an AVI file in a temporary folder, at
// 640 x 480 and 1280 x 720. The frames are drawn beforehand (a lit gradient
// with a few boxes moving across it, about what a perspective pane shows),
// so the figure is the writer's alone: "fps" is frames written per second,
// "bytes_per_frame" the file's size over the frames.

#include "platform/movie_writer.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<QImage> drawFrames(QSize size, int count)
{
    std::vector<QImage> frames;
    for (int k = 0; k < count; ++k) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(0, QColor(150, 190, 230));
        sky.setColorAt(0.55, QColor(235, 240, 245));
        sky.setColorAt(0.56, QColor(120, 110, 90));
        sky.setColorAt(1, QColor(70, 60, 50));
        painter.fillRect(image.rect(), sky);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int box = 0; box < 6; ++box) {
            const int w = size.width() / 8, h = size.height() / 5;
            const int x = (box * size.width() / 6 + k * size.width() / 60) % size.width();
            painter.setBrush(QColor::fromHsv(box * 60, 120, 200));
            painter.setPen(QPen(Qt::black, 2));
            painter.drawRect(x, size.height() / 3 + (box % 3) * h / 2, w, h);
        }
        painter.end();
        frames.push_back(image);
    }
    return frames;
}

void BM_WriteMovieFrame(benchmark::State &state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    const std::vector<QImage> frames = drawFrames(size, 30);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.avi"));
    qv::MovieWriter writer;
    if (!writer.open(path, size, 15)) {
        state.SkipWithError("the movie cannot be opened");
        return;
    }
    std::size_t k = 0;
    for (auto _ : state) {
        if (!writer.writeFrame(frames[k++ % frames.size()])) {
            state.SkipWithError("a frame was not written");
            break;
        }
    }
    const int written = writer.frameCount();
    writer.close();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    if (written > 0)
        state.counters["bytes_per_frame"] = double(QFileInfo(path).size()) / written;
}

BENCHMARK(BM_WriteMovieFrame)->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
