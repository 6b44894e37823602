/*
 * Builds the filter window and makes lists from it. A menu command runs makeList(), which checks
 * the editors and the filters, previews the report and then calls showLines() to fill the grid.
 * The fields are read afresh through filters() at each step, so no copy of them is kept. The
 * grid's model is built on the query held in m_lines, so the two are replaced together and in a
 * fixed order.
 */
#include "spreadsheetview.h"

#include "journalprints.h"

#include "db/dberror.h"
#include "ledger/money.h"
#include "ledger/paymenttypes.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "shell/chunkedquery.h"
#include "shell/recordmodel.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace books::journals {

namespace {

// The grid's columns: the lines of every list but the month list.
QList<shell::RecordListModel::Column> gridColumns()
{
    using Kind = shell::RecordListModel::Kind;
    // The first text is the field's name, the second its heading. Every name in MoneyColumns must
    // also appear here, since showLines() finds the footer's positions through columnOf().
    return {{QStringLiteral("CARIKODU"), QStringLiteral("Öğrenci No")},
            {QStringLiteral("ADI"), QStringLiteral("Adı")},
            {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
            {QStringLiteral("GRUBU"), QStringLiteral("Kat Sınıf")},
            {QStringLiteral("OZEL_KODU3"), QStringLiteral("Grubu")},
            {QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü")},
            {QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı")},
            {QStringLiteral("BORC"), QStringLiteral("Borç"), Kind::Money},
            {QStringLiteral("ALACAK"), QStringLiteral("Ödenen"), Kind::Money},
            {QStringLiteral("FAIZ"), QStringLiteral("Faiz"), Kind::Money},
            {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), Kind::Money}};
}

const QStringList MoneyColumns = {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("FAIZ"),
                                  QStringLiteral("TUTAR")};

}  // namespace

SpreadsheetDialog::SpreadsheetDialog(shell::ScreenContext &context)
    : BookDialog(context, QStringLiteral("Çarşaf Liste Hazırla"), QStringLiteral("Tfrmcarsaf"),
                 QStringLiteral("İşlem Arama Ekranı"))
{
    QList<std::pair<QString, std::function<void()>>> lists;
    // Each entry captures the arrangement's value, not the loop's reference, and drops the result
    // of makeList(), because the window stays open either way.
    for (const SpreadsheetArrangement &a : spreadsheetArrangements())
        lists.append({a.command, [this, arrangement = a.arrangement] { makeList(arrangement); }});
    addMenu(QStringLiteral("Çarşaf Liste Oluştur"), lists);
    addExit(QStringLiteral("Çıkış"));

    QGridLayout *grid = filterGrid();
    QWidget *p = page();
    auto label = [&](const QString &caption, int row, int column) { grid->addWidget(new QLabel(caption, p), row, column); };
    auto edit = [&](const char *name) {
        auto *e = new QLineEdit(p);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // An editable box also takes text that is not in its list, and filters() reads the text shown.
    // The order box must not be editable, since it is read by index.
    auto combo = [&](const char *name, const QStringList &items, bool editable) {
        auto *c = new QComboBox(p);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        c->addItems(items);
        c->setCurrentIndex(0);
        return c;
    };
    session::Prompt &prompt = context.prompt;

    addDateRow(0, DatesCaption, m_date);

    label(QStringLiteral("Öğrenci No"), 1, 0);
    m_studentNo = edit("ogrenciNo");
    auto *pick = new QToolButton(p);
    pick->setText(QStringLiteral("..."));
    pick->setToolTip(QStringLiteral("Öğrenci listesinden seç (F4)"));
    pick->setFocusPolicy(Qt::NoFocus);
    connect(pick, &QToolButton::clicked, this, &SpreadsheetDialog::showStudents);
    auto *f4 = new QAction(m_studentNo);
    f4->setShortcut(Qt::Key_F4);
    // F4 works only while the number field has the focus, so in a combo box the key keeps its
    // usual meaning of opening the list.
    f4->setShortcutContext(Qt::WidgetShortcut);
    // Being a child of the field is not enough: Qt activates an action's shortcut only once the
    // action is added to a widget.
    m_studentNo->addAction(f4);
    connect(f4, &QAction::triggered, this, &SpreadsheetDialog::showStudents);
    auto *studentRow = new QHBoxLayout;
    studentRow->addWidget(m_studentNo);
    studentRow->addWidget(pick);
    grid->addLayout(studentRow, 1, 1);

    label(QStringLiteral("Adı"), 2, 0);
    m_name = edit("adi");
    grid->addWidget(m_name, 2, 1);
    label(QStringLiteral("Soyadı"), 2, 2);
    m_surname = edit("soyadi");
    grid->addWidget(m_surname, 2, 3);

    label(QStringLiteral("Sor. Öğretmen"), 3, 0);
    m_teacher = edit("ogretmen");
    grid->addWidget(m_teacher, 3, 1);
    label(ClassCaption, 3, 2);
    // The empty item comes first and is therefore chosen on opening, which means no condition on
    // the class. The names are read once, here; a class added while the window is open is not
    // offered but can be typed.
    m_class = combo("katSinif", QStringList{QString()} + shell::choicesOrNone(prompt, [&] { return ledger::classNames(context.conn); }), true);
    grid->addWidget(m_class, 3, 3);

    label(QStringLiteral("Grubu"), 4, 0);
    m_group = combo("grubu", QStringList{QString()} + shell::choicesOrNone(prompt, [&] { return ledger::groupNames(context.conn); }),
                    true);
    grid->addWidget(m_group, 4, 1);
    label(QStringLiteral("İşlem"), 4, 2);
    m_state = combo("islem", spreadsheetStates(), false);
    grid->addWidget(m_state, 4, 3);

    label(QStringLiteral("Ödeme Türü"), 5, 0);
    m_typeName = combo("odemeTuru",
                       QStringList{QString()} + shell::choicesOrNone(prompt, [&] { return ledger::paymentTypeNames(context.conn); }), true);
    grid->addWidget(m_typeName, 5, 1);
    label(QStringLiteral("Sırala"), 5, 2);
    m_order = combo("sirala", spreadsheetOrders(), false);
    grid->addWidget(m_order, 5, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_grid = new shell::FooterGrid(this);
    m_grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    finish(m_grid, QSize(1300, 700));
    m_date[0]->setFocus();
}

// Defined here because the header only forward-declares ChunkedQuery, and std::unique_ptr needs
// the complete type to delete it.
SpreadsheetDialog::~SpreadsheetDialog() = default;

SpreadsheetFilters SpreadsheetDialog::filters() const
{
    SpreadsheetFilters f;
    f.from = m_date[0]->value();
    f.to = m_date[1]->value();
    f.studentNo = m_studentNo->text().trimmed();
    f.teacher = m_teacher->text();
    f.name = m_name->text();
    f.surname = m_surname->text();
    f.className = m_class->currentText();
    f.group = m_group->currentText();
    f.state = m_state->currentText();
    f.typeName = m_typeName->currentText();
    f.order = m_order->currentIndex();
    return f;
}

// Overwrites the four student fields, also with empty values, so nothing of an earlier choice
// remains in them. The class filter is left alone, although the popup shows the student's class.
void SpreadsheetDialog::chooseStudent(const ledger::StudentHit &student)
{
    m_studentNo->setText(student.number.toString());
    m_name->setText(student.name);
    m_surname->setText(student.surname);
    m_teacher->setText(student.teacher);
    m_teacher->setFocus();
}

void SpreadsheetDialog::showStudents()
{
    QList<ledger::StudentHit> students;
    try {
        students = ledger::searchStudents(m_context.conn);
    } catch (const db::DbError &e) {
        m_context.prompt.error(e.message());
        return;
    }
    QStandardItemModel model(0, 5);
    model.setHorizontalHeaderLabels({QStringLiteral("Öğrenci No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                                     QStringLiteral("Sorumlu Öğretmen"), QStringLiteral("Kat Sınıf")});
    // One row per student in the list's order, because the chosen row is used below as an index
    // into students.
    for (const ledger::StudentHit &s : std::as_const(students))
        model.appendRow({new QStandardItem(s.number.toString()), new QStandardItem(s.name), new QStandardItem(s.surname),
                         new QStandardItem(s.teacher), new QStandardItem(s.className)});
    // The popup works on the local model, which is declared before it and so is destroyed after
    // it.
    shell::LookupPopup popup(&model, this);
    popup.setWindowTitle(QStringLiteral("Öğrenci No"));
    popup.setFilterText(m_studentNo->text());
    popup.resize(700, 420);
    if (popup.exec() == QDialog::Accepted && popup.chosenRow() >= 0)
        chooseStudent(students.at(popup.chosenRow()));
}

bool SpreadsheetDialog::showLines(ledger::StatementArrangement arrangement)
{
    QString error;
    // The select is built before the grid is touched, so a refused filter leaves the last list
    // standing.
    const auto select = spreadsheetSelect(filters(), arrangement, &error);
    if (!select) {
        m_context.prompt.error(error);
        m_studentNo->setFocus();
        return false;
    }
    if (arrangement == ledger::StatementArrangement::ByMonth)
        return true;  // its lines have no payment columns; the grid keeps the last list
    // The new query is opened and summed while still a local variable; an exception from either
    // call leaves the grid with its old model and query.
    auto lines = std::make_unique<shell::ChunkedQuery>(m_context.conn, select->select, select->orderBy, select->params);
    lines->open();
    const QVariantMap sums = lines->sums(MoneyColumns);
    auto *model = new shell::RecordListModel(*lines, gridColumns(), m_grid);
    // The order matters. The grid gets the new model before the old one is deleted, and the old
    // query lives until the last step, because the old model was built on a reference to it.
    // Moving the unique_ptr does not move the query itself, so the new model's reference stays
    // valid.
    m_grid->setModel(model);
    delete m_model;
    m_model = model;
    m_lines = std::move(lines);
    QList<int> sumColumns;
    QHash<int, double> values;
    for (const QString &c : MoneyColumns) {
        const int column = model->columnOf(c);
        sumColumns << column;
        values.insert(column, sums.value(c).toDouble());
    }
    m_grid->setSumColumns(sumColumns, QStringLiteral("Toplam"));
    m_grid->setSums(values);
    m_grid->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->view()->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return true;
}

bool SpreadsheetDialog::makeList(ledger::StatementArrangement arrangement)
{
    if (!editorsAccept())
        return false;
    QString error;
    // This select is built only to test the filters and is then dropped. A wrong student number is
    // so told before the preview opens, and the focus goes to its field.
    if (!spreadsheetSelect(filters(), arrangement, &error)) {
        m_context.prompt.error(error);
        m_studentNo->setFocus();
        return false;
    }
    registerReports();  // a no-op once the program registered its reports
    // The preview comes first: the grid's count and sums read the list again, and can wait
    // until the preview is closed.
    const bool shown = reports::previewCatalogueReport(m_context, spreadsheetArrangement(arrangement).report,
                                                       catalogueFilters(filters(), arrangement), {NoSpreadsheetLineMessage},
                                                       this);
    // Its result is not used, since the command reports whether the preview was shown. The grid is
    // refilled even when it was not.
    showLines(arrangement);
    return shown;
}

}  // namespace books::journals
