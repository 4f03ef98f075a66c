// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

// Build-time tool: renders the SVG sources of glyphs, icons and pictures into the
// bitmaps that are packed into the program's resources.
//
//   asset-renderer glyph SOURCE.svg OUT.png          32 x 16 two-image button glyph
//   asset-renderer icon SOURCE.svg SIZE OUT.png      square icon, antialiased
//   asset-renderer ico SOURCE.svg OUT.ico            Windows icon: 16, 24, 32, 48 and 256 px
//   asset-renderer jpeg SOURCE.svg W H OUT.jpg       picture, antialiased, JPEG (see WriteJpeg)
//   asset-renderer png SOURCE.svg W H OUT.png         bitmap picture, antialiased, lossless
//   asset-renderer page SOURCE.svg OUT.jpg           959 x 719 gallery page: the drawing on a
//                                                    beige, finely speckled sheet with a thin dark
//                                                    border in the top-left 712 x 408, white elsewhere
//
// With `--scale 2` before the kind, each is rendered at twice the pixel size from the same source
// (sizes are still given as above): the image a high-density screen draws in the same place.

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRandomGenerator>
#include <QString>
#include <QSvgRenderer>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "asset-renderer: %s\n", qPrintable(message));
    return 1;
}

QImage Render(const QString& source, QSize size, bool antialiased, QImage::Format format)
{
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return {};
    QImage image(size, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, antialiased);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// A glyph is drawn without antialiasing, each pixel in one colour of its drawing: the key colour
// must stay exact to be made transparent, and the disabled image sorts pixels by their colours.
// Qt SVG antialiases whatever the painter is told, so the glyph is drawn at eight times its size
// and each pixel takes the colour that covers most of its 64 samples. Edges on the pixel grid,
// where every glyph drawn for 16 x 16 has them all, come out as they are drawn.
QImage RenderAliased(const QString& source, int side)
{
    constexpr int samples = 8;
    const QImage fine = Render(source, QSize(side, side) * samples, false, QImage::Format_RGB32);
    if (fine.isNull())
        return {};
    QImage image(side, side, QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            counts.clear();
            QRgb best = 0;
            int bestCount = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const QRgb colour = fine.pixel(x * samples + sx, y * samples + sy);
                    if (const int count = ++counts[colour]; count > bestCount) {
                        best = colour;
                        bestCount = count;
                    }
                }
            image.setPixel(x, y, best);
        }
    return image;
}

// The disabled image of a glyph is the classic etched outline of its drawing: the drawing's lines
// in grey with a white copy one pixel right and down behind them, its fill areas left in the key
// colour. Light pixels (grey value 192 and above: white paper, a yellow disc) are never lines. A
// dark pixel is a line when it is
//  - ink: black or grey, the outlines and strokes the drawing is made of;
//  - on the contour: next to the key colour or the edge of the image, where a fill has no ink edge;
//  - of a stroke colour: a colour at least three quarters of whose pixels touch light pixels, like
//    a red curve on white paper. Other colours are fills (a red telephone, a blue sea), of which
//    only the contour and the details show;
//  - a detail: a colour next to a darker colour of another hue, like a continent on the sea. The
//    shades of one hue (red and maroon, blue and navy) are shading and draw no line.
// At a larger scale "next to" and the white copy's offset grow with it, so that the lines keep
// their width and the etching its depth in the glyph's own pixels.
QImage DisabledImage(const QImage& normal, QRgb key, int scale)
{
    const int width = normal.width();
    const int height = normal.height();
    auto colour = [&](int x, int y) {
        return x < 0 || y < 0 || x >= width || y >= height ? key : normal.pixel(x, y) | 0xff000000u;
    };
    auto isLight = [&](QRgb pixel) { return pixel != key && qGray(pixel) >= 192; };
    auto isDark = [&](QRgb pixel) { return pixel != key && qGray(pixel) < 192; };
    auto isInk = [&](QRgb pixel) { return isDark(pixel) && QColor(pixel).hsvSaturation() < 32; };
    auto isColour = [&](QRgb pixel) { return isDark(pixel) && !isInk(pixel); };
    auto anyNeighbour = [&](int x, int y, auto test) {
        for (int dy = -scale; dy <= scale; ++dy)
            for (int dx = -scale; dx <= scale; ++dx)
                if ((dx != 0 || dy != 0) && test(colour(x + dx, y + dy)))
                    return true;
        return false;
    };
    auto onContour = [&](int x, int y) {
        for (int d = 1; d <= scale; ++d)
            if (colour(x - d, y) == key || colour(x + d, y) == key || colour(x, y - d) == key
                || colour(x, y + d) == key)
                return true;
        return false;
    };
    auto isDetail = [&](int x, int y) {
        const QColor pixel(colour(x, y));
        return anyNeighbour(x, y, [&](QRgb other) {
            if (!isColour(other) || qGray(other) >= qGray(pixel.rgb()))
                return false;
            const int hues = std::abs(pixel.hsvHue() - QColor(other).hsvHue());
            return std::min(hues, 360 - hues) > 30;
        });
    };

    QHash<QRgb, int> pixels;
    QHash<QRgb, int> touchingLight;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const QRgb pixel = colour(x, y); isColour(pixel)) {
                ++pixels[pixel];
                if (anyNeighbour(x, y, isLight))
                    ++touchingLight[pixel];
            }
    auto isStrokeColour = [&](QRgb pixel) { return 4 * touchingLight.value(pixel) >= 3 * pixels.value(pixel); };

    std::vector<QPoint> lines;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = colour(x, y);
            if (isInk(pixel) || (isColour(pixel) && (onContour(x, y) || isStrokeColour(pixel) || isDetail(x, y))))
                lines.emplace_back(x, y);
        }

    QImage disabled(normal.size(), QImage::Format_RGB32);
    disabled.fill(key);
    for (const QPoint& line : lines)
        if (line.x() + scale < width && line.y() + scale < height)
            disabled.setPixel(line + QPoint(scale, scale), qRgb(255, 255, 255));
    for (const QPoint& line : lines)
        disabled.setPixel(line, qRgb(128, 128, 128));
    return disabled;
}

int RenderGlyph(const QString& source, int scale, const QString& out)
{
    const int side = 16 * scale;
    const QImage normal = RenderAliased(source, side);
    if (normal.isNull())
        return Fail(QStringLiteral("cannot render %1").arg(source));
    const QRgb key = normal.pixel(0, side - 1) | 0xff000000u;
    QImage glyph(2 * side, side, QImage::Format_RGB32);
    QPainter painter(&glyph);
    painter.drawImage(0, 0, normal);
    painter.drawImage(side, 0, DisabledImage(normal, key, scale));
    painter.end();
    return glyph.save(out, "PNG") ? 0 : Fail(QStringLiteral("cannot write %1").arg(out));
}

int RenderIcon(const QString& source, int size, const QString& out)
{
    const QImage icon = Render(source, QSize(size, size), true, QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull())
        return Fail(QStringLiteral("cannot render %1").arg(source));
    return icon.save(out, "PNG") ? 0 : Fail(QStringLiteral("cannot write %1").arg(out));
}

// A Windows icon file holding PNG images of the sizes Explorer, the Start menu and the task bar
// ask for (PNG entries, as Windows reads them since Vista).
int RenderWindowsIcon(const QString& source, const QString& out)
{
    const int sizes[] = { 16, 24, 32, 48, 256 };
    QList<QByteArray> images;
    for (int size : sizes) {
        const QImage icon = Render(source, QSize(size, size), true, QImage::Format_ARGB32_Premultiplied);
        QByteArray png;
        QBuffer buffer(&png);
        if (icon.isNull() || !buffer.open(QIODevice::WriteOnly) || !icon.save(&buffer, "PNG"))
            return Fail(QStringLiteral("cannot render %1").arg(source));
        images.append(png);
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write %1").arg(out));
    QDataStream stream(&file);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint16(0) << quint16(1) << quint16(images.size()); // reserved, type icon, count
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int size = sizes[i];
        // Width and height 0 mean 256; no palette; one plane, 32 bits a pixel.
        stream << quint8(size % 256) << quint8(size % 256) << quint8(0) << quint8(0) << quint16(1) << quint16(32)
               << quint32(images.at(i).size()) << offset;
        offset += quint32(images.at(i).size());
    }
    for (const QByteArray& png : images)
        stream.writeRawData(png.constData(), int(png.size()));
    return stream.status() == QDataStream::Ok && file.flush() ? 0 : Fail(QStringLiteral("cannot write %1").arg(out));
}

// Quality 90 with 2 x 2 chroma subsampling, as Qt's JPEG writer does, with Huffman tables made
// for the picture (smaller, the same pixels) and a restart marker after every row of MCUs: the
// picture control decodes the rows it shows in two threads from those markers.
bool WriteJpeg(const QImage& picture, const QString& out)
{
    const QImage rows = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors); // errors here end the tool, which is what a build step wants
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(rows.width());
    info.image_height = JDIMENSION(rows.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.optimize_coding = TRUE;
    info.restart_in_rows = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar*>(rows.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QFile file(out);
    const bool written = file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes), qint64(size)) == qint64(size);
    std::free(bytes);
    return written;
}

int RenderPicture(const QString& source, int width, int height, const QString& out, const char* format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage drawing = Render(source, QSize(width, height), true, QImage::Format_ARGB32_Premultiplied);
    if (drawing.isNull())
        return Fail(QStringLiteral("cannot render %1").arg(source));
    QPainter painter(&picture);
    painter.drawImage(0, 0, drawing);
    painter.end();
    const bool written = qstrcmp(format, "JPEG") == 0 ? WriteJpeg(picture, out) : picture.save(out, format, 90);
    return written ? 0 : Fail(QStringLiteral("cannot write %1").arg(out));
}

// The sheet of a gallery page. The speckles come from a fixed seed, so every build makes the
// same picture. They are the paper's grain, a pixel each: the sheet of a larger rendering is
// this one enlarged, grain and border alike, and only the drawing on it gains detail.
void PaintGallerySheet(QImage& picture)
{
    const QRect sheet(0, 0, 712, 408);
    QPainter painter(&picture);
    painter.fillRect(sheet, QColor(240, 231, 206));
    QRandomGenerator speckles(30);
    for (int i = 0; i < sheet.width() * sheet.height() / 9; ++i) {
        const int x = speckles.bounded(sheet.width());
        const int y = speckles.bounded(sheet.height());
        const int shade = speckles.bounded(-26, 14);
        painter.setPen(QColor(240 + shade / 2, 231 + shade / 2, 206 + shade));
        painter.drawPoint(x, y);
    }
    painter.setPen(QPen(QColor(70, 55, 40), 2));
    painter.drawRect(sheet.adjusted(1, 1, -1, -1));
}

int RenderGalleryPage(const QString& source, int scale, const QString& out)
{
    QImage picture(959, 719, QImage::Format_RGB32);
    picture.fill(Qt::white);
    PaintGallerySheet(picture);
    if (scale != 1)
        picture = picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage drawing = Render(source, picture.size(), true, QImage::Format_ARGB32_Premultiplied);
    if (drawing.isNull())
        return Fail(QStringLiteral("cannot render %1").arg(source));
    QPainter painter(&picture);
    painter.drawImage(0, 0, drawing);
    painter.end();
    return WriteJpeg(picture, out) ? 0 : Fail(QStringLiteral("cannot write %1").arg(out));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    int scale = 1;
    if (args.size() > 2 && args[1] == QLatin1String("--scale")) {
        scale = args[2].toInt();
        args.erase(args.begin() + 1, args.begin() + 3);
    }
    if (scale < 1)
        return Fail(QStringLiteral("the scale must be a whole number, 1 or more"));
    if (args.size() == 4 && args[1] == QLatin1String("glyph"))
        return RenderGlyph(args[2], scale, args[3]);
    if (args.size() == 5 && args[1] == QLatin1String("icon"))
        return RenderIcon(args[2], scale * args[3].toInt(), args[4]);
    if (args.size() == 4 && args[1] == QLatin1String("ico"))
        return RenderWindowsIcon(args[2], args[3]);
    if (args.size() == 6 && args[1] == QLatin1String("jpeg"))
        return RenderPicture(args[2], scale * args[3].toInt(), scale * args[4].toInt(), args[5], "JPEG");
    if (args.size() == 6 && args[1] == QLatin1String("png"))
        return RenderPicture(args[2], scale * args[3].toInt(), scale * args[4].toInt(), args[5], "PNG");
    if (args.size() == 4 && args[1] == QLatin1String("page"))
        return RenderGalleryPage(args[2], scale, args[3]);
    return Fail(
        QStringLiteral("usage: asset-renderer [--scale N] glyph|icon|ico|jpeg|png|page SOURCE.svg [SIZE | W H] OUT"));
}
