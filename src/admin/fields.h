// Edits for numeric columns of the admin screens: shown the Turkish way, stored as numbers or null.
#pragma once

#include "shell/widgets.h"

#include <QVariant>

namespace session {
class Prompt;
}

namespace shell {
class RecordLogic;
}

namespace admin {

class NumberEdit : public shell::CheckedLineEdit {
    Q_OBJECT
public:
    enum class Kind { Whole, Decimal };

    // Every edit goes to `column` of the logic's current row; an empty box stores null. A text that
    // is no number, or too large for the column, goes nowhere: Enter, Tab and leaving the box say
    // so through `prompt`.
    NumberEdit(shell::RecordLogic &logic, const QString &column, Kind kind, session::Prompt &prompt,
               QWidget *parent = nullptr);

    // Shows the current row's value.
    void load();
    // The value the text stands for: a number, or null for an empty box; `ok` is false for a
    // text that is no number.
    QVariant number(bool *ok) const;
    QString refusal() const override;

private:
    shell::RecordLogic &m_logic;
    QString m_column;
    Kind m_kind;
};

}  // namespace admin
