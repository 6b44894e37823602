// A box for a numeric column of a screen's current row: shown the Turkish way, stored as a
// number or null, and a text that is no number for the column refused with a message.
#pragma once

#include "widgets.h"

#include <QVariant>

namespace session {
class Prompt;
}

namespace shell {

class RowSource;

class NumberEdit : public CheckedLineEdit {
    Q_OBJECT
public:
    enum class Kind { Whole, Decimal };

    // Every edit goes to `column` of the current row; an empty box stores null. A text that is
    // no number, or too large for the column, goes nowhere: Enter, Tab and leaving the box say
    // so through `prompt`.
    NumberEdit(RowSource &row, const QString &column, Kind kind, session::Prompt &prompt, QWidget *parent = nullptr);

    // Prices, rates and percentages: a value below zero is refused.
    void setNonNegative(bool on) { m_nonNegative = on; }
    // Any key is taken and a wrong text is refused with a message on leaving, instead of keys
    // that cannot belong to a number being ignored without a word.
    void setFilterKeys(bool on);

    const QString &column() const { return m_column; }
    // Shows the current row's value.
    void load();
    // The value the text stands for: a number, or null for an empty box; `ok` is false for a
    // text the column cannot take.
    QVariant number(bool *ok) const;
    QString refusal() const override;

signals:
    // The value of the box went to the row.
    void stored();

protected:
    void accepted() override;

private:
    RowSource &m_row;
    QString m_column;
    Kind m_kind;
    bool m_nonNegative = false;
    QVariant m_shown;  // the row's value when the box last showed or accepted it
};

}  // namespace shell
