/*
 * Shows the student search as a box over a grid and hands the picked id back to the caller. A
 * change of the text runs the query through the search logic, which replaces its result list, and
 * then resets the model. The model keeps no rows of its own but reads that list by reference, so
 * the reset has to follow a change to it. A double click stores the id in the logic and closes the
 * dialog.
 */
#include "searchdialog.h"

#include "db/dberror.h"
#include "shell/widgetprompt.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace studentcard {

SearchStudentDialog::SearchStudentDialog(db::Connection &conn, QWidget *parent) : QDialog(parent), m_logic(conn)
{
    setObjectName(QStringLiteral("frmara"));
    setWindowTitle(QStringLiteral("Kayıt Arama İşlemleri"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Ad Soyad Arama"), this);
    m_box = new QLineEdit(this);
    label->setBuddy(m_box);
    m_grid = new QTableView(this);
    m_model = new StudentHitModel(m_logic, this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(label);
    layout->addWidget(m_box);
    layout->addWidget(m_grid);
    resize(640, 480);

    connect(m_box, &QLineEdit::textChanged, this, [this](const QString &t) { search(t); });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // choose() gives 0 for a row outside the list, and then the dialog stays open.
        if (m_logic.choose(i.row()) > 0)
            accept();
    });
    // The box starts empty and has emitted no textChanged, so the first list is fetched here.
    search(QString());
    m_box->setFocus();
}

void SearchStudentDialog::search(const QString &text)
{
    // A failed query (a lost connection) is told; the dialog stays, and typing again retries.
    try {
        // When the query throws, the assignment inside is not reached and the earlier rows stay in
        // the grid.
        m_logic.setFilter(text);
    } catch (const db::DbError &e) {
        shell::WidgetPrompt(this).error(e.message());
    }
    m_model->refresh();
}

// A flat table: only the invisible root has rows, so a valid parent reports none.
int StudentHitModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : static_cast<int>(m_logic.rows().size()); }

int StudentHitModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 5; }

QVariant StudentHitModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_logic.rows().size())
        return {};
    const StudentHit &h = m_logic.rows()[index.row()];
    switch (index.column()) {
    case 0:
        return h.number;
    case 1:
        return h.name;
    case 2:
        return h.surname;
    case 3:
        return h.className;
    default:
        return h.group;
    }
}

QVariant StudentHitModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList captions{QStringLiteral("Üye No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                                      QStringLiteral("Kat Sınıf"), QStringLiteral("Grubu")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions.size())
        return captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

qint64 SearchStudent(db::Connection &conn, QWidget *parent)
{
    SearchStudentDialog dialog(conn, parent);
    dialog.exec();
    // This result() hides QDialog::result(), so it is the chosen id and not the accept or reject
    // code.
    return dialog.result();
}

}  // namespace studentcard
