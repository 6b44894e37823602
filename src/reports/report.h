// A report ready to lay out: its template, the rows of each dataset, and texts set by the caller.
#pragma once

#include "dataset.h"
#include "template.h"

#include <QDateTime>
#include <QMap>
#include <QVariantMap>
#include <optional>

namespace db {
class Connection;
}

namespace reports {

class Report {
public:
    explicit Report(ReportTemplate t);
    // The template called `name`, from `dataFolder` when a file of that name is there.
    static std::optional<Report> load(const QString &name, const QString &dataFolder, QString *error);

    const ReportTemplate &reportTemplate() const { return m_template; }
    // The title the preview and the exported files carry, for a report printed on another's layout.
    void setTitle(const QString &title) { m_template.title = title; }

    // Binds rows to the template's dataset of that name (any letter case); rows for a name the
    // template does not declare are kept too, so a text may still read them.
    void setDataset(const QString &name, Dataset rows);
    const Dataset *dataset(const QString &name) const;
    const QMap<QString, Dataset> &datasets() const { return m_datasets; }

    // Runs the SQL of every dataset that has one, with its :NAME parameters bound from
    // `parameters` (names in any letter case). A parameter the SQL needs but `parameters` lacks
    // fails with a message; the server's errors come as db::DbError. The parameters are also
    // readable in texts as [param."NAME"].
    bool fill(db::Connection &conn, const QVariantMap &parameters, QString *error);

    // Replaces the text of every object with this name; false when the template has none.
    bool setText(const QString &objectName, const QString &text);

    // What [DATE] and [TIME] print; the moment of construction unless set.
    void setPrintTime(const QDateTime &when) { m_printTime = when; }
    QDateTime printTime() const { return m_printTime; }

private:
    ReportTemplate m_template;
    QMap<QString, Dataset> m_datasets;  // by upper-cased name
    QDateTime m_printTime;
};

}  // namespace reports
