/*
 * Two dialogs over the family records: FamilyDialog edits the members of one student,
 * FamilyListDialog filters and lists members without editing them. In the first, FamilyLogic holds
 * the current row; edits go to it through the binder and a few handlers, and showCurrent copies
 * its state back to the widgets after a move, a print or a refused step. The second gathers its
 * boxes into a FamilyFilter, lets the logic read the rows and hands them to a RowsModel. Printing
 * is left to the callback each dialog receives, which gets a catalogue name and filters; without a
 * callback the print commands are disabled.
 */
#include "familyview.h"

#include "shell/focus.h"
#include "shell/pictures.h"
#include "shell/recorddialog.h"
#include "shell/recordmodel.h"
#include "shell/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace students::family {

QString familyScreenCaption() { return QStringLiteral("Aile Bilgileri"); }
QString familyListCaption() { return QStringLiteral("Aile Bilgi Ekranı"); }

namespace {

// These captions are passed to catalogueName, which compares whole strings, so they must equal the
// titles in the prints' code; a differing text would give the printer an empty name.
const QString memberFormCaption = QStringLiteral("Aile Bilgi Formu");
const QString detailFormCaption = QStringLiteral("Aile Detay Formu");
const QString listReportTitle = QStringLiteral("ÖĞRENCİ AİLE BİLGİLERİ LİSTESİ");
const QString noPrintTip = QStringLiteral("Rapor çıktısı bu sürümde henüz yok.");

QLineEdit *textEdit(int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

// An editable drop-down, so a value stored by another program still shows as it is.
QComboBox *dropDown(const QStringList &items, QWidget *parent, bool withEmpty = false)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    if (withEmpty)
        c->addItem(QString());
    c->addItems(items);
    // Adding items to an empty combo box selects the first one; -1 takes that back, so the box
    // starts blank instead of showing a value nobody chose.
    c->setCurrentIndex(-1);
    // Without this, pressing Enter on typed text would add it to the drop-down list.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Both dialogs call this after setModel, so the columns are there when they are widened to their
// headers.
void setupGrid(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    shell::widenToHeaders(grid);
}

// Text for a grid cell. A null date gives an empty text, and types not handled here fall through
// to QVariant's own conversion.
QString displayText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // The round trip through qint64 tells whole numbers from fractions: 12.0 equals 12 and
        // prints as "12", while 12.5 becomes 12, differs, and prints as "12.5" below. Large whole
        // numbers are also kept out of exponent form this way.
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
    }
    return v.toString();
}

// The record grid shows dates and whole-number ids the way the edits do.
class FamilyGridModel : public shell::RecordListModel {
public:
    using RecordListModel::RecordListModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant v = RecordListModel::data(index, role);
        // Only the display text is changed; other roles pass on the base model's value untouched.
        return role == Qt::DisplayRole ? QVariant(displayText(v)) : v;
    }
};

}  // namespace

RowsModel::RowsModel(QList<ListColumn> columns, QObject *parent) : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

void RowsModel::setRows(const QList<QVariantMap> &rows)
{
    // The reset makes attached views drop their selection and read everything again, so the rows
    // may be replaced only between these two calls.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// A flat table: a cell has no children, so a valid parent gets 0 here and in columnCount, as Qt
// expects of table models.
int RowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : static_cast<int>(m_rows.size()); }
int RowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : static_cast<int>(m_columns.size()); }

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    // Cells are looked up by column name, so a row without that column shows an empty cell.
    // Display gets the formatted text, Qt::UserRole the raw value.
    const QVariant v = m_rows[index.row()].value(m_columns[index.column()].name);
    if (role == Qt::DisplayRole)
        return displayText(v);
    if (role == Qt::UserRole)
        return v;
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    return m_columns[section].caption;
}

// --- Aile Bilgileri ---------------------------------------------------------------------------

FamilyDialog::FamilyDialog(FamilyLogic &logic, session::Prompt &prompt, FamilyPrinter printer,
                           QWidget *parent)
    : QDialog(parent),
      m_logic(logic),
      m_binder(logic),
      m_toolBar(new shell::RecordToolBar(logic, m_binder,
                                         {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"),
                                          QStringLiteral("Sonraki Kayıt"), QStringLiteral("Son Kayıt"),
                                          QStringLiteral("Yeni Kayıt"), QStringLiteral("Kaydet"), QStringLiteral("Sil"),
                                          QStringLiteral("Çıkış")},
                                         this)),
      m_model(new FamilyGridModel(logic,
                                  {{QStringLiteral("SIRA"), QStringLiteral("Sıra")},
                                   {QStringLiteral("ORTAKNO"), QStringLiteral("Üye No")},
                                   {QStringLiteral("ADI"), QStringLiteral("Adı")},
                                   {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
                                   {QStringLiteral("TCKIMLIK"), QStringLiteral("TC Kimlik No")},
                                   {QStringLiteral("AILEDURUM"), QStringLiteral("Yakınlık")},
                                   {QStringLiteral("PLAKA"), QStringLiteral("Plaka")},
                                   {QStringLiteral("KISISAY"), QStringLiteral("Kişi Sayısı")},
                                   {QStringLiteral("DOGTAR"), QStringLiteral("Doğum Tarihi")},
                                   {QStringLiteral("DOGYER"), QStringLiteral("Doğum Yeri")},
                                   {QStringLiteral("CEPTEL"), QStringLiteral("Cep Telefonu")},
                                   {QStringLiteral("ISTEL"), QStringLiteral("İş Telefonu")}},
                                  this)),
      m_grid(new QTableView(this))
{
    setWindowTitle(familyScreenCaption());

    // The two forms, after the record commands.
    m_toolBar->addSeparator();
    // One action per form. The handler captures the caption and the printer by value, because it
    // runs long after the constructor has returned.
    for (const QString &caption : {memberFormCaption, detailFormCaption}) {
        QAction *a = m_toolBar->addAction(caption);
        // Recorded before the printer test, so printAction finds the disabled actions as well.
        m_prints << a;
        if (!printer) {
            a->setEnabled(false);
            a->setToolTip(noPrintTip);
            continue;
        }
        connect(a, &QAction::triggered, this, [this, caption, printer] {
            // The form prints the stored row: a member being typed is saved first, and not with
            // the birth date shown before an impossible one still in its box.
            if (!shell::checkedEditsAccept(this))
                return;
            // When the save fails nothing is printed, and the widgets are refreshed from whatever
            // the logic now holds.
            if (m_logic.isEditing() && !m_logic.save()) {
                showCurrent();
                return;
            }
            showCurrent();
            reports::Filters filters;
            filters.set(StudentFilter, QString::number(m_logic.studentId()));
            // SIRA is read after the save, so the printed member is the row as it then stands. The
            // detail form needs the student alone.
            if (caption == memberFormCaption)
                filters.set(MemberFilter, m_logic.currentRow().value(QStringLiteral("SIRA")).toString());
            printer(catalogueName(caption), filters, this);
        });
    }

    auto *fields = new QGroupBox(this);
    auto *form = new QGridLayout(fields);
    auto *id = new QLineEdit(fields);
    // The number is for display only: it is bound below so that it follows the current row, but
    // neither Tab nor a click can enter it.
    id->setReadOnly(true);
    id->setFocusPolicy(Qt::NoFocus);
    m_name = textEdit(50, fields);
    auto *surname = textEdit(40, fields);
    auto *identity = textEdit(30, fields);
    auto *relation = dropDown(relationsOnScreen(), fields);
    // The length limit belongs to the line edit inside the editable drop-down, since a combo box
    // has none of its own for typed text.
    relation->lineEdit()->setMaxLength(20);
    auto *marital = dropDown(maritalStates(), fields);
    marital->lineEdit()->setMaxLength(40);
    auto *plate = textEdit(30, fields);
    auto *born = new shell::NullableDateEdit(fields);
    born->setPrompt(&prompt);
    auto *birthPlace = textEdit(50, fields);
    auto *mobile = textEdit(40, fields);
    auto *work = textEdit(40, fields);
    auto *mail = textEdit(40, fields);
    m_bloodGroup = new QComboBox(fields);
    // Index 0 is the empty entry. It is selected whenever the note is not one of the blood groups,
    // and the handlers and showNote count on it being first.
    m_bloodGroup->addItem(QString());
    m_bloodGroup->addItems(bloodGroups());
    m_note = textEdit(140, fields);

    // Row i of this list goes to grid columns 0 and 1, row i of the next one to columns 2 and 3.
    // Qt's default Tab order follows the creation of the widgets above, so a new field has to be
    // created in its place there too.
    const QList<QPair<QString, QWidget *>> left = {
        {QStringLiteral("Sıra"), id},           {QStringLiteral("Adı"), m_name},
        {QStringLiteral("Soyadı"), surname},    {QStringLiteral("TC Kimlik No"), identity},
        {QStringLiteral("Yakınlık"), relation}, {QStringLiteral("Medeni Hali"), marital},
        {QStringLiteral("Araç Plakası"), plate},
    };
    const QList<QPair<QString, QWidget *>> right = {
        {QStringLiteral("Doğum Tarihi"), born},  {QStringLiteral("Doğum Yeri"), birthPlace},
        {QStringLiteral("Cep Telefon"), mobile}, {QStringLiteral("İş Telefon"), work},
        {QStringLiteral("E-Mail"), mail},        {QStringLiteral("Kan Grubu"), m_bloodGroup},
        {QStringLiteral("Açıklama"), m_note},
    };
    for (int i = 0; i < left.size(); ++i) {
        form->addWidget(new QLabel(left[i].first, fields), i, 0);
        form->addWidget(left[i].second, i, 1);
    }
    for (int i = 0; i < right.size(); ++i) {
        form->addWidget(new QLabel(right[i].first, fields), i, 2);
        form->addWidget(right[i].second, i, 3);
    }

    // The binder carries these columns both ways. ACIKLAMA is left out because two widgets share
    // it; the handlers below and showNote move its value by hand.
    m_binder.bind(QStringLiteral("SIRA"), id);
    m_binder.bind(QStringLiteral("ADI"), m_name);
    m_binder.bind(QStringLiteral("SOYADI"), surname);
    m_binder.bind(QStringLiteral("TCKIMLIK"), identity);
    m_binder.bind(QStringLiteral("AILEDURUM"), relation);
    m_binder.bind(QStringLiteral("MEDHAL"), marital);
    m_binder.bind(QStringLiteral("PLAKA"), plate);
    m_binder.bind(QStringLiteral("DOGTAR"), born);
    m_binder.bind(QStringLiteral("DOGYER"), birthPlace);
    m_binder.bind(QStringLiteral("CEPTEL"), mobile);
    m_binder.bind(QStringLiteral("ISTEL"), work);
    m_binder.bind(QStringLiteral("EMAIL"), mail);

    // "Kan Grubu" and "Açıklama" both edit ACIKLAMA: the last value given to either is the one kept.
    connect(m_bloodGroup, &QComboBox::activated, this, [this](int index) {
        // QComboBox::activated comes only from a user's choice and QLineEdit::textEdited only from
        // typing, so each handler can update the other widget without setting it off in turn.
        const QString v = m_bloodGroup->itemText(index);
        // Choosing the empty entry stores a null value, whereas deleting the note by typing stores
        // an empty string.
        m_logic.setValue(QStringLiteral("ACIKLAMA"), v.isEmpty() ? QVariant() : QVariant(v));
        m_note->setText(v);
    });
    connect(m_note, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_logic.setValue(QStringLiteral("ACIKLAMA"), text);
        // The default search is exact and case-sensitive. Text that is no blood group gives -1,
        // which selects the empty entry; typing a group in full selects that group.
        const int at = m_bloodGroup->findText(text);
        m_bloodGroup->setCurrentIndex(at < 0 ? 0 : at);
    });

    // The photograph and its commands.
    auto *pictureBox = new QWidget(this);
    auto *pictureLayout = new QVBoxLayout(pictureBox);
    m_picture = new shell::PictureBox(prompt, shell::PictureBox::FileKind::JpegOrBitmap, pictureBox);
    m_picture->setMinimumSize(140, 160);
    auto *addPicture = new QPushButton(QStringLiteral("Resim Ekle"), pictureBox);
    auto *clearPicture = new QPushButton(QStringLiteral("Resim Sil"), pictureBox);
    // Push buttons in a QDialog are auto-default, so Enter in an edit could press one of them;
    // here Enter is meant to move the focus.
    addPicture->setAutoDefault(false);
    clearPicture->setAutoDefault(false);
    pictureLayout->addWidget(m_picture, 1);
    pictureLayout->addWidget(addPicture);
    pictureLayout->addWidget(clearPicture);
    connect(addPicture, &QPushButton::clicked, m_picture, &shell::PictureBox::addFromFile);
    connect(clearPicture, &QPushButton::clicked, m_picture, &shell::PictureBox::clearPicture);
    connect(m_picture, &shell::PictureBox::pictureChanged, this, [this](const QByteArray &bytes) {
        m_logic.setPicture(bytes);
    });

    // The model has to be set first: the selection model connected to below comes into being with
    // it.
    m_grid->setModel(m_model);
    setupGrid(m_grid);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // Three changes are ignored: those showCurrent causes itself, the loss of a current row,
        // and a click on the row already current. During an edit even that same index is let
        // through, so that the pending member is still posted.
        if (m_syncing || !current.isValid() || (current.row() == m_logic.currentIndex() && !m_logic.isEditing()))
            return;
        // Leaving the member posts it: not with the date shown before an impossible one in its box.
        if (shell::checkedEditsAccept(this))
            m_logic.moveTo(current.row());
        // Runs whether or not the move took place. If it was refused, this puts the highlight back
        // on the member that is still current.
        showCurrent();
    });
    connect(m_toolBar, &shell::RecordToolBar::exitRequested, this, &QDialog::reject);
    connect(m_toolBar, &shell::RecordToolBar::moved, this, &FamilyDialog::showCurrent);
    // The action is looked up by caption, so this text must match the one given to the toolbar at
    // the top of the constructor.
    connect(m_toolBar->action(QStringLiteral("Yeni Kayıt")), &QAction::triggered, m_name, [this] { m_name->setFocus(); });

    auto *top = new QHBoxLayout;
    top->addWidget(fields, 1);
    top->addWidget(pictureBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    resize(900, 560);
    shell::EnterMovesFocus::install(this);
    // The first fill comes last, since it needs the bindings, the picture box and the grid's model
    // in place.
    showCurrent();
    m_name->setFocus();
}

// Looks the action up by its text, which is the form's caption; any other caption gives a null
// pointer.
QAction *FamilyDialog::printAction(const QString &caption) const
{
    for (QAction *a : m_prints)
        if (a->text() == caption)
            return a;
    return nullptr;
}

// The top-left point that puts the frame in the lower right corner. A desktop at (0, 0) of 1920 x
// 1040 and a frame of 916 x 600 give (1004, 440). left + width is used because QRect::right() is
// one less than that.
QPoint FamilyDialog::bottomRight(const QRect &desktop, const QSize &frame)
{
    return {desktop.left() + desktop.width() - frame.width(), desktop.top() + desktop.height() - frame.height()};
}

void FamilyDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done at each show event, so a reopened dialog returns to its corner. The available area
    // leaves out task bars, and frameGeometry counts the window's border and title bar.
    if (const QScreen *s = screen())
        move(bottomRight(s->availableGeometry(), frameGeometry().size()));
}

// Shows a note in both widgets that share it. Neither setText nor setCurrentIndex emits the
// signals the handlers listen to, so showing a row does not write to it.
void FamilyDialog::showNote(const QString &text)
{
    m_note->setText(text);
    const int at = m_bloodGroup->findText(text);
    m_bloodGroup->setCurrentIndex(at < 0 ? 0 : at);
}

void FamilyDialog::showCurrent()
{
    // Refreshing the model and selecting a row can both change the grid's current row. The flag
    // stops the selection handler from taking that for a click, which would call moveTo and then
    // this method again.
    m_syncing = true;
    m_binder.load();
    showNote(m_logic.value(QStringLiteral("ACIKLAMA")).toString());
    m_picture->setPicture(m_logic.picture());
    // The refresh comes before the selection, so that the row to select already exists in the
    // model.
    m_model->refresh();
    shell::selectCurrentRow(m_grid, m_logic);
    m_syncing = false;
}

// --- Aile Bilgi Ekranı ------------------------------------------------------------------------

FamilyListDialog::FamilyListDialog(FamilyListLogic &logic, FamilyPrinter printer, QWidget *parent)
    : QDialog(parent), m_logic(logic), m_model(new RowsModel(familyListColumns(), this)), m_grid(new QTableView(this))
{
    setWindowTitle(familyListCaption());
    auto *filters = new QGroupBox(this);
    auto *grid = new QGridLayout(filters);
    int at = 0;
    // Fills five rows downwards, then starts a new pair of columns for label and widget. The
    // eighth field has at = 7: row 7 % 5 = 2, columns (7 / 5) * 2 = 2 and 3.
    auto place = [&](const QString &caption, QWidget *w) {
        grid->addWidget(new QLabel(caption, filters), at % 5, (at / 5) * 2);
        grid->addWidget(w, at % 5, (at / 5) * 2 + 1);
        ++at;
    };
    // The caption is both the label and the key in m_edits, so filterFields and edit() must ask
    // for exactly the same text.
    auto addEdit = [&](const QString &caption, int maxLength) {
        auto *e = textEdit(maxLength, filters);
        m_edits.insert(caption, e);
        place(caption, e);
    };
    auto addCombo = [&](const QString &caption, const QStringList &items) {
        // The added empty entry lets the user take a chosen filter back from the list itself.
        auto *c = dropDown(items, filters, true);
        m_combos.insert(caption, c);
        place(caption, c);
    };
    addEdit(QStringLiteral("Öğrenci No"), 12);
    addEdit(QStringLiteral("Adı"), 50);
    addEdit(QStringLiteral("Soyadı"), 40);
    addEdit(QStringLiteral("TC Kimlik No"), 30);
    addCombo(QStringLiteral("Yakınlık"), relationsInList());
    addCombo(QStringLiteral("Medeni Hali"), maritalStates());
    addEdit(QStringLiteral("Araç Plakası"), 30);
    m_birthDate = new shell::NullableDateEdit(filters);
    // Cleared at the start so that the screen opens with no birth date to filter by.
    m_birthDate->clear();
    m_birthDate->setPrompt(&m_logic.prompt());
    place(QStringLiteral("Doğum Tarihi"), m_birthDate);
    addEdit(QStringLiteral("Doğum Yeri"), 50);

    auto *buttons = new QHBoxLayout;
    for (const QString &caption : {QStringLiteral("Filtrele"), QStringLiteral("Hepsi"), QStringLiteral("Rapor"),
                                   QStringLiteral("Çıkış")}) {
        auto *b = new QPushButton(caption, this);
        // Keeps Enter in a filter box from pressing a button, as in the member screen.
        b->setAutoDefault(false);
        m_buttons.insert(caption, b);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    // An impossible birth date still in its box would filter and print as if no date were typed.
    connect(m_buttons.value(QStringLiteral("Filtrele")), &QPushButton::clicked, this, [this] {
        // The filter runs only once the date check has passed. If either refuses, the grid keeps
        // the rows it had.
        if (shell::checkedEditsAccept(this) && m_logic.filter(filterFields()))
            showRows();
    });
    connect(m_buttons.value(QStringLiteral("Hepsi")), &QPushButton::clicked, this, [this] {
        // Reads no filter box and clears none: typed text stays and counts again at the next
        // "Filtrele" or "Rapor".
        m_logic.showAll();
        showRows();
    });
    connect(m_buttons.value(QStringLiteral("Çıkış")), &QPushButton::clicked, this, &QDialog::reject);
    QPushButton *report = m_buttons.value(QStringLiteral("Rapor"));
    if (printer) {
        connect(report, &QPushButton::clicked, this, [this, printer] {
            // The report takes the boxes as they stand at the click, not the rows in the grid, so
            // text typed since the last "Filtrele" counts too.
            if (shell::checkedEditsAccept(this))
                printer(catalogueName(listReportTitle), catalogueFilters(filterFields()), this);
        });
    } else {
        report->setEnabled(false);
        report->setToolTip(noPrintTip);
    }

    m_grid->setModel(m_model);
    setupGrid(m_grid);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    resize(1000, 600);
    shell::EnterMovesFocus::install(this);
    // The screen opens with the unfiltered list, read after the grid has its model and layout.
    m_logic.showAll();
    showRows();
    m_edits.value(QStringLiteral("Öğrenci No"))->setFocus();
}

// Each caption must be one the constructor added: an unknown key gives a null pointer, which is
// used here without a test. The drop-downs are editable, so currentText may also be a value
// outside their lists.
FamilyFilter FamilyListDialog::filterFields() const
{
    FamilyFilter f;
    f.studentNo = m_edits.value(QStringLiteral("Öğrenci No"))->text();
    f.name = m_edits.value(QStringLiteral("Adı"))->text();
    f.surname = m_edits.value(QStringLiteral("Soyadı"))->text();
    f.identityNo = m_edits.value(QStringLiteral("TC Kimlik No"))->text();
    f.relation = m_combos.value(QStringLiteral("Yakınlık"))->currentText();
    f.marital = m_combos.value(QStringLiteral("Medeni Hali"))->currentText();
    f.plate = m_edits.value(QStringLiteral("Araç Plakası"))->text();
    f.birthDate = m_birthDate->value();
    f.birthPlace = m_edits.value(QStringLiteral("Doğum Yeri"))->text();
    return f;
}

// The three lookups return null for a caption that is not on the screen.
QPushButton *FamilyListDialog::button(const QString &caption) const { return m_buttons.value(caption); }
QLineEdit *FamilyListDialog::edit(const QString &caption) const { return m_edits.value(caption); }
QComboBox *FamilyListDialog::combo(const QString &caption) const { return m_combos.value(caption); }

// The model keeps its own row list, so the grid changes only when this is called after the logic
// has read new rows.
void FamilyListDialog::showRows() { m_model->setRows(m_logic.rows()); }

}  // namespace students::family
