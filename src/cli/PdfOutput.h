#pragma once

#include <QString>

class PageModel;

// A PDF written by the command line. The pages go to a temporary file beside the
// target, which replaces the target only once it is complete: a full disk, a
// size limit or any failed write leaves the earlier file as it was.
namespace PdfOutput {

// Throws CliError (status 1) when the file cannot be written.
void write(const PageModel &pages, const QString &title, const QString &file);

} // namespace PdfOutput
