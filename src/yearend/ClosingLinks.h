#pragma once

#include <QString>

// What the closing says when a typed link group or code begins no link of the
// tables (the names are found by `LinkTree::groupName` and `codeName`).
namespace ClosingLinks {

QString noGroupMessage(const QString &group);
QString noCodeMessage(const QString &group, const QString &code);

} // namespace ClosingLinks
