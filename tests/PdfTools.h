#pragma once
// Reads a PDF back with poppler-utils, as a user's tools would: its text
// (pdftotext), its page count and metadata (pdfinfo), its pictures with
// their resolution on paper (pdfimages -list) and a page as pixels (pdftoppm).

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace pdf {

// The tool's standard output; empty when it could not run or failed.
inline QString run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text, its white space made single spaces, so that a sentence wrapped
// on the page is found whole.
inline QString text(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
}

// The text of pages `first` to `last` (from 1).
inline QString text(const QString& path, int first, int last)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                                             QString::number(last), path, QStringLiteral("-")})
        .simplified();
}

// pdfinfo's lines ("Title:  …"), and with `meta` the XMP metadata.
inline QString info(const QString& path, bool meta = false)
{
    return run(QStringLiteral("pdfinfo"), meta ? QStringList{QStringLiteral("-meta"), path} : QStringList{path});
}

// Page `page` (from 1) drawn at `dpi`; a null image when it could not be.
inline QImage pageImage(const QString& path, int page, int dpi)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), path, out});
    return QImage(out + QStringLiteral(".png"));
}

inline int pages(const QString& path)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

struct Image {
    QString type; // "image", "smask"...
    int width = 0, height = 0;
    double xPpi = 0, yPpi = 0;
};

inline std::vector<Image> images(const QString& path)
{
    std::vector<Image> found;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'));
    // Two header lines, then: page num type width height color comp bpc enc
    // interp object ID x-ppi y-ppi size ratio.
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() < 14)
            continue;
        found.push_back({f[2], f[3].toInt(), f[4].toInt(), f[12].toDouble(), f[13].toDouble()});
    }
    return found;
}

} // namespace pdf
