// The window "Çarşaf Liste Hazırla": the filters with the student drop-down, the menu of the six
// lists, and a grid of the last list's lines with their sums. The window stays open after a
// preview, so the next list can be made from the same filters.
#pragma once

#include "bookdialog.h"
#include "spreadsheet.h"

#include "ledger/students.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace shell {
class ChunkedQuery;
class FooterGrid;
class RecordListModel;
}

namespace books::journals {

class SpreadsheetDialog : public BookDialog {
    Q_OBJECT
public:
    explicit SpreadsheetDialog(shell::ScreenContext &context);
    ~SpreadsheetDialog() override;

    SpreadsheetFilters filters() const;
    // The student drop-down's choice: fills "Öğrenci No", "Adı", "Soyadı" and "Sor. Öğretmen".
    void chooseStudent(const ledger::StudentHit &student);
    // A command of the menu: the list is previewed, then the grid shows its lines (the month list
    // keeps the grid as it was). False when nothing was shown.
    bool makeList(ledger::StatementArrangement arrangement);
    // The grid over the arrangement's lines, without the preview; false after telling why the
    // filters cannot be used.
    bool showLines(ledger::StatementArrangement arrangement);

    shell::NullableDateEdit *date(int i) const { return m_date[i]; }
    QLineEdit *studentNoEdit() const { return m_studentNo; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *surnameEdit() const { return m_surname; }
    QLineEdit *teacherEdit() const { return m_teacher; }
    QComboBox *orderBox() const { return m_order; }
    shell::FooterGrid *grid() const { return m_grid; }

private:
    void showStudents();

    shell::NullableDateEdit *m_date[2] = {};
    QLineEdit *m_studentNo = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_surname = nullptr;
    QLineEdit *m_teacher = nullptr;
    QComboBox *m_class = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_state = nullptr;
    QComboBox *m_typeName = nullptr;
    QComboBox *m_order = nullptr;
    shell::FooterGrid *m_grid = nullptr;
    std::unique_ptr<shell::ChunkedQuery> m_lines;
    shell::RecordListModel *m_model = nullptr;
};

}  // namespace books::journals
