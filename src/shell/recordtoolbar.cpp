#include "recordtoolbar.h"

#include "pictures.h"
#include "recordlogic.h"
#include "widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>

namespace shell {

RecordCaptions RecordCaptions::of(CaptionSet set)
{
    if (set == CaptionSet::Short)
        return {QStringLiteral("İlk"), QStringLiteral("Önce"), QStringLiteral("Sonra"), QStringLiteral("Son"),
                QStringLiteral("Yeni"), QStringLiteral("Kaydet"), QStringLiteral("Sil"), QStringLiteral("Çıkış")};
    return {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
            QStringLiteral("Son Kayıt"), QStringLiteral("Yeni Kayıt"), QStringLiteral("Bilgileri Kaydet"),
            QStringLiteral("Kayıt Sil"), QStringLiteral("Kapat")};
}

RecordToolBar::RecordToolBar(RecordLogic &logic, RecordBinder &binder, const RecordCaptions &c, QWidget *parent)
    : QToolBar(parent), m_logic(logic), m_binder(binder)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    add(c.first, [this] { m_logic.first(); });
    add(c.previous, [this] { m_logic.previous(); });
    add(c.next, [this] { m_logic.next(); });
    add(c.last, [this] { m_logic.last(); });
    addSeparator();
    add(c.newRecord, [this] { m_logic.newRecord(); });
    add(c.save, [this] { m_logic.save(); });
    add(c.remove, [this] { m_logic.deleteRecord(); });
    addSeparator();
    QAction *exit = addAction(c.exit);
    m_actions.insert(c.exit, exit);
    connect(exit, &QAction::triggered, this, [this] {
        m_logic.discard();
        emit exitRequested();
    });
}

void RecordToolBar::add(const QString &caption, const std::function<void()> &run)
{
    QAction *a = addAction(caption);
    m_actions.insert(caption, a);
    connect(a, &QAction::triggered, this, [this, run] {
        run();
        m_binder.load();
        emit moved();
    });
}

QAction *RecordToolBar::action(const QString &caption) const { return m_actions.value(caption); }

RecordBinder::RecordBinder(RecordLogic &logic, QObject *parent) : QObject(parent), m_logic(logic) {}

void RecordBinder::bind(const QString &column, QWidget *widget)
{
    m_widgets.insert(column, widget);
    connectWidget(column, widget);
}

void RecordBinder::connectWidget(const QString &column, QWidget *w)
{
    auto set = [this, column](const QVariant &v) {
        if (!m_loading)
            m_logic.setValue(column, v);
    };
    // A date editor is a line edit too; its value is the date, not the text.
    if (auto *d = qobject_cast<NullableDateEdit *>(w)) {
        connect(d, &NullableDateEdit::dateChanged, this, [set, d] { set(d->value()); });
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        connect(e, &QLineEdit::textEdited, this, [set](const QString &t) { set(t); });
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        connect(c, &QComboBox::currentTextChanged, this, [set](const QString &t) { set(t); });
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        connect(t, &QTextEdit::textChanged, this, [set, t] { set(t->toHtml()); });
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        connect(p, &QPlainTextEdit::textChanged, this, [set, p] { set(p->toPlainText()); });
    } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
        connect(b, &QCheckBox::toggled, this,
                [set](bool on) { set(on ? QStringLiteral("True") : QStringLiteral("False")); });
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        connect(s, &QSpinBox::valueChanged, this, [set](int v) { set(v); });
    } else if (auto *tm = qobject_cast<QTimeEdit *>(w)) {
        connect(tm, &QTimeEdit::timeChanged, this, [set](const QTime &v) { set(v); });
    } else if (auto *pic = qobject_cast<PictureBox *>(w)) {
        connect(pic, &PictureBox::pictureChanged, this,
                [set](const QByteArray &bytes) { set(bytes.isEmpty() ? QVariant() : QVariant(bytes)); });
    }
}

void RecordBinder::load()
{
    m_loading = true;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        QWidget *w = it.value();
        if (!w)
            continue;
        const QVariant v = m_logic.value(it.key());
        if (auto *d = qobject_cast<NullableDateEdit *>(w))
            d->setValue(v.toDate());
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(v.toString());
        else if (auto *c = qobject_cast<QComboBox *>(w))
            c->setCurrentText(v.toString());
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->setHtml(v.toString());
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->setPlainText(v.toString());
        else if (auto *b = qobject_cast<QCheckBox *>(w))
            b->setChecked(v.toString() == QLatin1String("True"));
        else if (auto *s = qobject_cast<QSpinBox *>(w))
            s->setValue(v.toInt());
        else if (auto *tm = qobject_cast<QTimeEdit *>(w))
            tm->setTime(v.toTime());
        else if (auto *pic = qobject_cast<PictureBox *>(w))
            pic->setPicture(v.toByteArray());
    }
    m_loading = false;
}

}  // namespace shell
