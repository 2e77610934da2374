#include "cli/PdfOutput.h"

#include "cli/CliError.h"
#include "reports/ReportPainter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <stdexcept>

namespace PdfOutput {

namespace {

// The PDF writer does not report a failed write; a file cut short by one lacks
// the end-of-file marker that closes every PDF.
bool complete(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16)
        return false;
    f.seek(qMax<qint64>(0, f.size() - 64));
    return f.readAll().contains("%%EOF");
}

QFileDevice::Permissions permissionsFor(const QString &target)
{
    if (QFileInfo::exists(target))
        return QFile::permissions(target);
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

} // namespace

void write(const PageModel &pages, const QString &title, const QString &file)
{
    const QString failed = QStringLiteral("Não é possível gravar o arquivo: ") + file;
    const QFileInfo target(file);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw CliError(failed + QStringLiteral(" (") + temporary.errorString() + u')');
    temporary.close();
    try {
        ReportPainter(pages).writePdf(temporary.fileName(), title);
    } catch (const std::runtime_error &) {
        throw CliError(failed);
    }
    if (!complete(temporary.fileName()))
        throw CliError(failed + QStringLiteral(". A gravação não terminou (disco cheio?); o arquivo anterior foi mantido."));
    QFile::setPermissions(temporary.fileName(), permissionsFor(file));
    // rename() replaces the target in one step; QFile::rename would refuse an existing one.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(file).constData()) != 0)
        throw CliError(failed);
}

} // namespace PdfOutput
