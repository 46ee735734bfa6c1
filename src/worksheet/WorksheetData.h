#pragma once
// A worksheet's content as bytes and back, so that a lesson can be played
// to its stops in a process of its own (kestravo --worksheet-data) and its
// worksheet shown in the window that asked for it.

#include "worksheet/Worksheet.h"

#include <QByteArray>

#include <optional>

namespace worksheet {

QByteArray toData(const Content& content);
// Nothing when the bytes are not a whole worksheet of this version.
std::optional<Content> fromData(const QByteArray& data);

} // namespace worksheet
