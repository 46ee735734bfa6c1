#pragma once
// The one place where the standard C++ models (spacetime/, laboratory/) meet
// Qt's types: their UTF-8 texts, lists and maps, their plane geometry and
// their numbers' styles, converted both ways for the windows and the
// command line.

#include "spacetime/Geometry.h"
#include "spacetime/NumberText.h"

#include <QLineF>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace bridge {

inline QString toQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string fromQString(const QString& text) { return text.toStdString(); }
QStringList toQStringList(const std::vector<std::string>& texts);
std::vector<std::string> fromQStringList(const QStringList& texts);

inline QPointF toQPointF(spacetime::PointF p) { return {p.x(), p.y()}; }
inline spacetime::PointF fromQPointF(const QPointF& p) { return {p.x(), p.y()}; }
inline QSizeF toQSizeF(spacetime::SizeF s) { return {s.width(), s.height()}; }
inline spacetime::SizeF fromQSizeF(const QSizeF& s) { return {s.width(), s.height()}; }
inline QRectF toQRectF(const spacetime::RectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline spacetime::RectF fromQRectF(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QLineF toQLineF(const spacetime::LineF& l) { return {toQPointF(l.p1()), toQPointF(l.p2())}; }
inline spacetime::LineF fromQLineF(const QLineF& l) { return {fromQPointF(l.p1()), fromQPointF(l.p2())}; }
std::vector<spacetime::PointF> fromQPointFs(const std::vector<QPointF>& points);

// How `locale` writes numbers: its marks and its grouping, as its own
// toString() would.
spacetime::NumberStyle numberStyle(const QLocale& locale);
// spacetime::numberText in the style of `locale` (the program's, by default).
QString numberText(double value, const QLocale& locale = QLocale(), int decimals = 3);

} // namespace bridge
