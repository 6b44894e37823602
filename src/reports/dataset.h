// The rows a report prints, bound to a template's dataset by name; filled from a query or by hand.
#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace db {
class Query;
}

namespace reports {

class Dataset {
public:
    Dataset() = default;
    Dataset(QStringList columns, QList<QVariantList> rows);

    // Every remaining row of an executed select, with the server's column names.
    static Dataset fromQuery(db::Query &query);
    // Rows read as column-to-value maps (whole rows a print has worked on), with these columns in
    // this order, or without them those of the first row; a column a row lacks is empty there.
    // An empty list needs its columns named, or the template cannot bind its fields.
    static Dataset fromRows(const QList<QVariantMap> &rows, QStringList columns = {});

    const QStringList &columns() const { return m_columns; }
    const QList<QVariantList> &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // Exact name first, then ignoring letter case; -1 when absent.
    int columnIndex(const QString &name) const;
    QVariant value(int row, int column) const;

    void appendRow(QVariantList row) { m_rows << std::move(row); }
    // A column worked out from the others: `valueOf` gives its value for each row.
    void addColumn(const QString &name, const std::function<QVariant(const Dataset &, int row)> &valueOf);

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

}  // namespace reports
