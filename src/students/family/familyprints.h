// The three family prints as reports ready to lay out: the member form, the detail form and the
// family list, from the rows the screens' logic read.
#pragma once

#include "familylist.h"
#include "familylogic.h"

#include "reports/catalogue.h"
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

// The three prints in the report catalogue, named after their templates. The forms take the
// student from the session's CardLinkId and the member form its member by "Sıra"; the list takes
// the list screen's filter captions.
void registerReports();
QString catalogueName(const QString &title);
inline const QString StudentFilter = QStringLiteral("CardLinkId");
inline const QString MemberFilter = QStringLiteral("Sıra");
reports::Filters catalogueFilters(const FamilyFilter &filter);

}  // namespace students::family
