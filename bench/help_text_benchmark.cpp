// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Opening a help text of the largest size the window takes, to the first drawing of its memo:
// reading and decoding the file, putting it into the help window's own memo and drawing the
// visible part, then going to the end of the text as a reader would with Ctrl+End and drawing
// again. The worst case is a file of one line of letters with no space to wrap at; the
// ordinary case is a text of the same size in lines of Russian words. Run with
// --benchmark_repetitions; bench/run.sh compares their wall times with the goal of 1 s.

#include "forms/memo.h"
#include "lab/text_encoding.h"
#include "narration/clip_player.h"
#include "reference/help_text/help_text.h"
#include "reference/help_window.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>

using reference::THelp;

namespace {

QByteArray OneLineOfLetters()
{
    QByteArray bytes(reference::help_text::MemoCapacity, 'a');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes.data()[i] = char('a' + i % 26);
    return bytes;
}

QByteArray OrdinaryText()
{
    const QByteArray line = lab::EncodeWindows1251(QStringLiteral("Декодер преобразует кодовую комбинацию в отсчет: "
                                                                  "полярность, сегмент и эталонные сигналы.\r\n"));
    QByteArray bytes;
    while (bytes.size() + line.size() <= reference::help_text::MemoCapacity)
        bytes += line;
    return bytes;
}

void OpenAndDraw(benchmark::State& state, const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data001.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the help text");
        return;
    }
    file.close();

    narration::ClipPlayer player;
    THelp help(player);
    forms::Memo* memo = help.Memo1;
    QImage screen(memo->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        memo->SetLines({ QStringLiteral("Memo1") }); // a changed text each time, as on a first opening
        const reference::help_text::LoadResult loaded = reference::help_text::Load(path);
        memo->SetLines(loaded.Lines);
        memo->render(&screen);
        memo->moveCursor(QTextCursor::End);
        memo->render(&screen);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void OneLineOfOneMebibyte(benchmark::State& state)
{
    OpenAndDraw(state, OneLineOfLetters());
}
void OrdinaryTextOfOneMebibyte(benchmark::State& state)
{
    OpenAndDraw(state, OrdinaryText());
}

BENCHMARK(OneLineOfOneMebibyte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OrdinaryTextOfOneMebibyte)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
