// The school definition and school selection dialogs.
#pragma once

#include "schools.h"

#include "shell/screens.h"
#include "shell/widgetprompt.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QTableView;
class QStandardItemModel;

namespace shell {
class NumberEdit;
class PictureBox;
class RecordBinder;
}

namespace admin {

using shell::NumberEdit;

class SchoolDefinitionDialog : public QDialog {
    Q_OBJECT
public:
    explicit SchoolDefinitionDialog(shell::ScreenContext &context);

    SchoolDefinitionLogic &logic() { return m_logic; }
    QAction *action(const QString &caption) const;
    // The edit of a column, for tests and focus.
    QWidget *field(const QString &column) const;
    // Shows the logic's current row in the edits.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *addCommand(const QString &caption, const std::function<void()> &run);
    void createSchool();
    void addLogo();

    shell::ScreenContext &m_context;
    shell::BusyAwarePrompt m_prompt;  // the logic's, so the copy's progress closes before its message
    SchoolDefinitionLogic m_logic;
    shell::RecordBinder *m_binder;
    QList<NumberEdit *> m_numbers;
    QLineEdit *m_mailRecipient;  // the second edit of DOGYER
    QHash<QString, QAction *> m_actions;
};

class SchoolSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit SchoolSelectionDialog(shell::ScreenContext &context);

    SchoolSelectionLogic &logic() { return m_logic; }
    QTableView *grid() const { return m_grid; }
    // Double click or Enter on a row.
    void chooseRow(int row);

    // Every way of closing (Escape, the window's close button) comes here: refused until a
    // school is active.
    void reject() override;

    // The ways out when no school can be chosen: the definition screen (to correct a school's
    // "Database" path), and closing the program.
    void openDefinition();
    void closeProgram();
    bool closeProgramRequested() const { return m_closeProgram; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();

    shell::ScreenContext &m_context;
    SchoolSelectionLogic m_logic;
    session::Prompt &m_prompt;
    bool m_closeProgram = false;
    QTableView *m_grid;
    QStandardItemModel *m_model;
};

}  // namespace admin
