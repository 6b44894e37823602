/*
 * Shows the students in a filterable popup and returns the chosen one as an index. Every cell
 * passes through shownValue, so numbers and dates read alike in all columns.
 */
#include "studentpopup.h"

#include "shell/widgets.h"

#include <QDate>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace invoices {

QString shownValue(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Double:
    // Only a number without a fraction goes through the integer: 12.0 shows as "12", while 12.5
    // keeps its own text.
    case QMetaType::Float:
        return v.toDouble() == std::floor(v.toDouble()) ? QString::number(static_cast<qint64>(v.toDouble()))
                                                         : v.toString();
    default:
        return v.toString();
    }
}

int pickStudent(const ledger::Rows &students, QWidget *parent, const QString &filter)
{
    QStandardItemModel model(int(students.size()), 4);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Öğr No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Veli Ad Soyad")});
    // Row i of the model is students[i], with no row skipped, so that a row number can serve as an
    // index into the caller's list. Changing the order here would return the wrong student.
    for (int i = 0; i < students.size(); ++i) {
        const QVariantMap &s = students[i];
        model.setItem(i, 0, new QStandardItem(shownValue(s.value(QStringLiteral("CARIKODU")))));
        model.setItem(i, 1, new QStandardItem(shownValue(s.value(QStringLiteral("ADI")))));
        model.setItem(i, 2, new QStandardItem(shownValue(s.value(QStringLiteral("SOYADI")))));
        model.setItem(i, 3, new QStandardItem(shownValue(s.value(QStringLiteral("KIRACIADSOYAD")))));
    }
    shell::LookupPopup popup(&model, parent);
    popup.setWindowTitle(QStringLiteral("Öğrenci Listesi"));
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    popup.resize(640, 420);
    if (!filter.isEmpty())
        popup.setFilterText(filter);
    return popup.exec() == QDialog::Accepted ? popup.chosenRow() : -1;
}

}  // namespace invoices
