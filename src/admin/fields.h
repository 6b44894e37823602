// Edits for numeric columns of the admin screens: shown the Turkish way, stored as numbers or null.
#pragma once

#include <QLineEdit>
#include <QVariant>

namespace shell {
class RecordLogic;
}

namespace admin {

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Whole, Decimal };

    // Every edit goes to `column` of the logic's current row; an empty box stores null.
    NumberEdit(shell::RecordLogic &logic, const QString &column, Kind kind, QWidget *parent = nullptr);

    // Shows the current row's value.
    void load();
    // The value the text stands for: a number, or null for an empty box; `ok` is false for a
    // text that is no number.
    QVariant number(bool *ok) const;

private:
    shell::RecordLogic &m_logic;
    QString m_column;
    Kind m_kind;
};

}  // namespace admin
