#include "handout/HandoutSaver.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTemporaryFile>
#include <climits>
#include <unistd.h>

namespace {

// The longest file name the folder takes, in bytes.
long nameMax(const QString& folder)
{
    const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return max > 0 ? max : NAME_MAX;
}

// What a named temporary file beside the target adds to its name (where the
// system offers no unnamed one).
constexpr int TemporarySuffix = 7; // ".XXXXXX"

// The system's own words on a failure, in brackets, when it gave any.
QString detail(const QFileDevice& file)
{
    return file.error() == QFileDevice::NoError ? QString() : QStringLiteral(" (%1)").arg(file.errorString());
}

} // namespace

QString HandoutSaver::write(const QByteArray& data, const QString& path)
{
    if (path.isEmpty())
        return tr("Aucun nom de fichier n'a été donné.");
    if (data.isEmpty())
        return tr("L'image n'a pas pu être préparée pour l'enregistrement.");

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotCreate(path, detail(file));

    const QFileInfo target(path);
    const QString kept = target.exists()
        ? QStringLiteral("\n") + tr("Le fichier « %1 » déjà présent n'a pas été modifié.").arg(target.fileName())
        : QString();
    // A small file stays in the write buffer until flushed, and a failure
    // then would not stop commit() from putting the short file in place of
    // the old one: flush and check before committing.
    if (file.write(data) != data.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = detail(file);
        file.cancelWriting();
        return tr("L'écriture de « %1 » a échoué : le disque est peut-être plein%2.").arg(path, why) + kept;
    }
    // The file gets its name only now, so a name the folder refuses fails here.
    if (!file.commit()) {
        if (nameTooLong(target, 0))
            return tooLong(target) + kept;
        return tr("L'écriture de « %1 » n'a pas pu être achevée : le disque est peut-être plein%2.")
                   .arg(path, detail(file))
            + kept;
    }
    return QString();
}

QString HandoutSaver::placeFault(const QString& path)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return tr("Le dossier « %1 » n'existe pas.").arg(QDir::toNativeSeparators(folder));
    if (target.isDir())
        return tr("« %1 » est un dossier.").arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    if (!folderInfo.isDir())
        return tr("« %1 » n'est pas un dossier.").arg(QDir::toNativeSeparators(folder));
    if (nameTooLong(target, TemporarySuffix))
        return tooLong(target);
    return QString();
}

// Says why the temporary file could not be opened: the folder, the name or
// the rights.
QString HandoutSaver::cannotCreate(const QString& path, const QString& detail)
{
    const QString fault = placeFault(path);
    if (!fault.isEmpty())
        return fault;
    return tr("Impossible d'écrire dans le dossier « %1 »%2.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), detail);
}

QString HandoutSaver::whyNotWritten(const QString& path)
{
    if (!placeFault(path).isEmpty())
        return cannotCreate(path, QString());
    // The rights alone do not tell (root, a read-only mount, a system
    // folder): a file made there and removed at once does.
    QTemporaryFile probe(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".kestravo-XXXXXX")));
    if (!probe.open())
        return cannotCreate(path, detail(probe));
    return tr("Le disque est peut-être plein.");
}

bool HandoutSaver::nameTooLong(const QFileInfo& target, int extra)
{
    return QFile::encodeName(target.fileName()).size() + extra > nameMax(target.absolutePath());
}

QString HandoutSaver::tooLong(const QFileInfo& target)
{
    return tr("Le nom de fichier « %1 » est trop long.").arg(target.fileName());
}

QByteArray HandoutSaver::png(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return QByteArray();
    return data;
}

QByteArray HandoutSaver::svg(QSize size, const QString& title, const std::function<void(QPainter&)>& draw)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    if (!title.isEmpty())
        generator.setTitle(title);
    QPainter p;
    if (!p.begin(&generator))
        return QByteArray();
    draw(p);
    p.end();
    return data;
}

QString HandoutSaver::savePng(const QImage& image, const QString& path)
{
    return write(png(image), path);
}
