// Writing a template back to its XML text (the layout designer saves what it edits this way).
#pragma once

#include "template.h"

#include <QByteArray>

namespace reports {

// The XML text of `t` in the format parseTemplate reads; parsing it gives `t` again. Attributes
// left at their defaults are not written.
QByteArray writeTemplate(const ReportTemplate &t);

// The text of a text object as written in a template: literals with "[" doubled, [expressions].
QString segmentsText(const QList<TextSegment> &segments);

}  // namespace reports
