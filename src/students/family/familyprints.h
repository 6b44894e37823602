// The three family prints as reports ready to lay out: the member form, the detail form and the
// family list, from the rows the screens' logic read.
#pragma once

#include "familylogic.h"

#include "reports/report.h"

#include <optional>

namespace students::family {

QString memberFormTitle();  // "Aile Bilgi Formu"
QString detailFormTitle();  // "Aile Detay Formu"
QString familyListTitle();  // "ÖĞRENCİ AİLE BİLGİLERİ LİSTESİ"

// The report of that title (the data folder's template of the same name wins); nothing, with a
// message in `error`, when its template cannot be read.
std::optional<reports::Report> familyReport(const QString &title, const FamilyFormData &data, const QString &dataFolder,
                                            QString *error);

}  // namespace students::family
