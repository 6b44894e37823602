// Reading report templates: the XML text format of README.md, and the built-in / data-folder lookup.
#pragma once

#include "template.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace reports {

// Parses a template; on failure returns nothing and sets `error` to a Turkish message with the line.
std::optional<ReportTemplate> parseTemplate(const QByteArray &xml, QString *error);

// Splits the text of a text object into literal pieces and [expressions]; exposed for tests.
std::optional<QList<TextSegment>> parseTextSegments(const QString &text, QString *error);

// A print condition: `[expression] op value` or `[expression]`, optionally after "not ".
std::optional<Condition> parseCondition(const QString &text, QString *error);

// `ds."FIELD"` or `ds.FIELD` into its two names.
bool parseFieldReference(const QString &ref, QString *dataset, QString *field);

// The template called `name` (".xml" optional): the file of that name in `overrideFolder` when
// there is one, else the one built into the program.
std::optional<ReportTemplate> loadTemplate(const QString &name, const QString &overrideFolder, QString *error);

// The background picture `file` of a template: the file of that name in `overrideFolder` when
// there is one that reads as a picture, else the one built in beside the templates; null when
// neither is there. loadTemplate reads it into the template it returns.
QImage backgroundPicture(const QString &file, const QString &overrideFolder);

// The names of the built-in templates, without ".xml".
QStringList builtInTemplates();

}  // namespace reports
