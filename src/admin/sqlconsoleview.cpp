/*
 * Builds the console window and connects it to SqlConsoleLogic, which does the database work and
 * shows the errors. The button and Ctrl+Enter both end in runStatement(), which hands over the
 * editor's text and rebuilds the grid only on success. After a rejected statement the grid and
 * status line therefore still show the earlier result. The upgrade runs from the menu under a
 * modal progress window fed by the logic's callback.
 */
#include "sqlconsoleview.h"

#include "db/upgrade.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace admin {

SqlConsoleDialog::SqlConsoleDialog(shell::ScreenContext &context)
    : QDialog(context.parent),
      m_logic(context.conn, context.session, context.prompt),
      m_menu(new QMenuBar(this)),
      m_editor(new QPlainTextEdit(this)),
      m_grid(new QTableView(this)),
      m_model(new QStandardItemModel(this)),
      m_status(new QLabel(this)),
      m_run(new QPushButton(QStringLiteral("SQL Çalıştır"), this))
{
    setObjectName(QStringLiteral("SqlConsoleDialog"));
    setWindowTitle(sqlConsoleCaption());

    QMenu *sql = m_menu->addMenu(QStringLiteral("SQL ler"));
    sql->addAction(QStringLiteral("Yeni SQL ler"), this, &SqlConsoleDialog::runUpgrade);

    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setPlaceholderText(QStringLiteral("Çalıştırılacak SQL cümlesi (Ctrl+Enter ile çalıştırılır)"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto *commit = new QPushButton(QStringLiteral("Commit"), this);
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    // Buttons in a QDialog are auto-default, so an Enter not consumed by the focused widget could
    // press one of them. Turned off, a statement runs only by a click or Ctrl+Enter.
    for (QPushButton *b : {m_run, commit, cancel})
        b->setAutoDefault(false);
    m_editor->installEventFilter(this);
    connect(m_run, &QPushButton::clicked, this, &SqlConsoleDialog::runStatement);
    connect(commit, &QPushButton::clicked, this, [this] {
        // On failure the logic has already shown the error, so the status line is just emptied.
        m_status->setText(m_logic.commit() ? QStringLiteral("Kaydedildi.") : QString());
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_run);
    buttons->addWidget(commit);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_editor);
    split->addWidget(m_grid);
    // Index 1 is the grid: it takes the extra height when the window grows.
    split->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menu);
    layout->addWidget(split);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(820, 600);
    m_editor->setFocus();
}

bool SqlConsoleDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Enter runs the text; a plain Enter is a new line of it.
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad; both count.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            runStatement();
            // Consuming the event keeps the editor from handling the same key press.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SqlConsoleDialog::runStatement()
{
    // The text stays in the box whatever happens, so a rejected statement can be mended.
    if (!m_logic.run(m_editor->toPlainText()))
        return;
    showResult();
}

void SqlConsoleDialog::showResult()
{
    // clear() also drops the columns and headers, so both are set again for each result. A
    // statement without rows leaves an empty grid.
    m_model->clear();
    m_model->setColumnCount(static_cast<int>(m_logic.columns().size()));
    m_model->setHorizontalHeaderLabels(m_logic.columns());
    for (const QVariantList &row : m_logic.rows()) {
        QList<QStandardItem *> items;
        for (const QVariant &v : row) {
            auto *item = new QStandardItem;
            // Binary values are shown by size only: 2048 bytes appear as "(BLOB 2048 bayt)". Other
            // values keep their type in the display role, and NULL becomes an empty cell.
            if (v.typeId() == QMetaType::QByteArray)
                item->setText(QStringLiteral("(BLOB %1 bayt)").arg(v.toByteArray().size()));
            else
                item->setData(v.isNull() ? QVariant(QString()) : v, Qt::DisplayRole);
            items << item;
        }
        m_model->appendRow(items);
    }
    m_grid->resizeColumnsToContents();
    m_status->setText(m_logic.summary());
}

void SqlConsoleDialog::runUpgrade()
{
    QProgressDialog progress(QStringLiteral("Veritabanı güncelleniyor..."), QString(), 0,
                             static_cast<int>(db::upgradeSteps().size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // The upgrade has no way to stop halfway through this window, so no cancel button is offered.
    progress.setCancelButton(nullptr);
    m_logic.upgrade([&](int step, int steps) {
        progress.setMaximum(steps);
        progress.setValue(step);
        // The upgrade runs on the GUI thread, so the window repaints only when events are
        // processed here. User input is held back so that no other command can start between two
        // steps.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    progress.close();
}

}  // namespace admin
