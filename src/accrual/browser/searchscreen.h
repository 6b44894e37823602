// The shape the school-wide browsers share: a search panel on the tab "İşlem Arama Ekranı" with
// its commands under it, a student pop-up on "Öğrenci No", and beside it a read-only grid read
// in chunks with the server's sums under their columns.
#pragma once

#include "shell/recordmodel.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace ledger {
struct StudentHit;
}
namespace shell {
class ChunkedQuery;
class FooterGrid;
class NullableDateEdit;
struct ScreenContext;
}

namespace accrual::browser {

class SearchScreen : public QDialog {
    Q_OBJECT
public:
    // Without a grid the panel is the whole screen.
    SearchScreen(shell::ScreenContext &context, const QString &title, bool withGrid);
    ~SearchScreen() override;

    QLineEdit *addText(const QString &caption, int maxLength = 80);
    QComboBox *addChoice(const QString &caption, const QStringList &items);
    QCheckBox *addCheck(const QString &caption);
    // Two date editors on one line; their pair is returned through `from` and `to`.
    void addDateRange(const QString &caption, shell::NullableDateEdit *&from, shell::NullableDateEdit *&to);
    // An operator drop-down and an amount on one line; their joined text is priceText().
    void addPrice(const QString &caption, const QStringList &operators);
    QString priceText() const;
    // "Öğrenci No": typed, or picked from the students `students` gives when the pop-up first
    // opens (the button, F4 or Alt+Down), which fills the number, the name, the teacher and the
    // surname editors named and then focuses `next`.
    QLineEdit *addStudentPicker(const QString &caption, std::function<QList<ledger::StudentHit>()> students,
                                const QString &teacherCaption, const QString &nextCaption);

    QPushButton *addCommand(const QString &caption);
    // A drop-down command with its items; `run` is called with the item's index.
    QPushButton *addMenuCommand(const QString &caption, const QStringList &items, std::function<void(int)> run);
    // Ends building: Enter through the fields, the size within the screen, centred.
    void finish(const QSize &wanted);

    QLineEdit *text(const QString &caption) const { return m_texts.value(caption); }
    QComboBox *choice(const QString &caption) const { return m_choices.value(caption); }
    QCheckBox *check(const QString &caption) const { return m_checks.value(caption); }
    QPushButton *command(const QString &caption) const { return m_commands.value(caption); }
    QMenu *menu(const QString &caption) const { return m_menus.value(caption); }
    shell::FooterGrid *grid() const { return m_grid; }
    QString textOf(const QString &caption) const;
    QString choiceOf(const QString &caption) const;

    // Shows `rows` in the grid with its columns; the footer stays empty until showSums().
    void showRows(shell::ChunkedQuery *rows, const QList<shell::RecordListModel::Column> &columns);
    // The grid lets go of its rows before a command replaces them.
    void detachRows();
    // `sums` (column name to the server's sum) go under the columns of those names; `sumUnder`
    // puts a sum under another column.
    void showSums(const QVariantMap &sums, const QHash<QString, QString> &sumUnder = {});
    // The same, read just after the rows show, so the first rows never wait for the sums; a
    // failure is told and leaves the footer empty.
    void showSumsLater(std::function<QVariantMap()> read, QHash<QString, QString> sumUnder = {});
    // Whether every typed value can be read (a date that is no date says so and keeps the focus).
    bool fieldsAccepted();
    // A command that lists rows anew ("Filtrele", "Hepsi"): run once the typed values can be
    // read, the grid letting go of the old rows first and showing what is listed after.
    void relist(const std::function<bool()> &command);

protected:
    // Shows the logic's rows as they are now, with the sums to come.
    virtual void showListed() {}
    shell::ScreenContext &m_context;

private:
    void addRow(const QString &caption, QWidget *editor);
    void pickStudent(QLineEdit *number);
    QWidget *m_panel;
    QFormLayout *m_form;
    QWidget *m_commandsRow;
    shell::FooterGrid *m_grid = nullptr;
    std::unique_ptr<shell::RecordListModel> m_model;
    QComboBox *m_priceOperator = nullptr;
    QLineEdit *m_price = nullptr;
    QHash<QString, QLineEdit *> m_texts;
    QHash<QString, QComboBox *> m_choices;
    QHash<QString, QCheckBox *> m_checks;
    QHash<QString, QPushButton *> m_commands;
    QHash<QString, QMenu *> m_menus;
    std::function<QList<ledger::StudentHit>()> m_readStudents;
    QList<ledger::StudentHit> m_students;
    QString m_teacherCaption, m_nextCaption;
};

}  // namespace accrual::browser
