/*
 * Holds the main window's decisions without touching a widget: which screen comes first, who may
 * run a command, what the title says and whether the program may end. A command goes through
 * run(), which tests the permission, applies the hand-overs to the session and calls the opener
 * set from outside. The school's name and picture are kept from the last refreshSchool(), so the
 * title can be drawn without a query.
 */
#include "mainlogic.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "recordlogic.h"
#include "session/prompt.h"
#include "session/session.h"

namespace shell {

QString permissionDeniedMessage() { return QStringLiteral("Giriş Yetkiniz Yok"); }

bool isPermitted(const session::Session &s, const QVariantMap &userRow, const QString &flag)
{
    if (s.isAdministrator() || flag.isEmpty())
        return true;
    // The comparison is exact: "True" passes, while "true", "1" or a column missing from the row
    // is refused. A boolean QVariant turns into "true" and would be refused too.
    return userRow.value(flag).toString() == QLatin1String("True");
}

MainLogic::MainLogic(db::Connection &conn, session::Session &s, session::Prompt &prompt)
    : m_conn(conn), m_session(s), m_prompt(prompt)
{
}

QString MainLogic::firstScreen()
{
    const bool hasSchool = m_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM KOOPERATIF")).toInt() > 0;
    return hasSchool ? QStringLiteral("Velmora Anaokulu ve Kreş Seçimi") : QStringLiteral("Velmora Anaokulu ve Kreş Tanımı");
}

void MainLogic::start()
{
    const QString first = firstScreen();
    if (m_opener) {
        Command open;
        open.caption = first;
        open.screen = first;
        m_opener(first, open);
    }
    // Comes after the opener because the first screen may set the active school. Database errors
    // from either step go to the caller.
    refreshSchool();
}

void MainLogic::refreshSchool()
{
    // Emptied first, so with no active school, or none found under its code, the title is just " -
    // " and there is no picture.
    m_schoolName.clear();
    m_schoolPicture.clear();
    if (!m_session.ActiveSchoolCode.isEmpty()) {
        db::Query q(m_conn, QStringLiteral("SELECT UNVANI, RESIM FROM KOOPERATIF WHERE BLGLKODU = :K"));
        q.bind(QStringLiteral("K"), m_session.ActiveSchoolCode.toDouble());
        q.exec();
        if (q.next()) {
            m_schoolName = q.value(0).toString();
            m_schoolPicture = q.value(1).toByteArray();
        }
    }
    m_conn.commit();
}

const QVariantMap &MainLogic::userRow() const { return m_session.UserRow; }

QString MainLogic::localFileNote()
{
    return QStringLiteral("(Sunucuya ulaşılamadı: bu bilgisayardaki yerel dosyada çalışılıyor)");
}

QString MainLogic::titleLine() const
{
    const QString line = QStringLiteral(" - ") + m_schoolName;
    return m_session.ServerUnreachable ? line + QLatin1Char(' ') + localFileNote() : line;
}

bool MainLogic::commitAtClose(bool mayStay)
{
    try {
        m_conn.commit();
        return true;
    } catch (const db::DbError &e) {
        const QString text = QStringLiteral("Son değişiklikler veritabanına kaydedilemedi:\n%1").arg(e.message());
        if (mayStay
            && !m_prompt.confirm(text + QStringLiteral("\n\nProgram kapanırsa bu değişiklikler kaybolacak. "
                                                       "Yine de çıkılsın mı?")))
            return false;
        // With mayStay the question above has already told the user about the failure.
        if (!mayStay)
            m_prompt.error(text + QStringLiteral("\n\nKaydedilemeyen değişiklikler geri alındı."));
        try {
            m_conn.rollback();
        } catch (const db::DbError &) {
            // The server is gone: it drops the transaction itself.
        }
        return true;
    }
}

bool MainLogic::run(const Command &command)
{
    if (!isPermitted(m_session, userRow(), command.flag)) {
        m_prompt.message(permissionDeniedMessage());
        return false;
    }
    // After the permission test, so a refused command leaves the session as it was, and before the
    // opener, so the screen finds the values in place.
    applyHandovers(command, m_session);
    if (!m_opener)
        return false;
    // Copied, since the screen may change the active school; the name and picture are read again
    // only then.
    const QString before = m_session.ActiveSchoolCode;
    // A screen reads its rows as it opens: a database error then is told here, where every
    // command of the menus and the home page passes, instead of escaping the click.
    bool opened = false;
    runShowingErrors(m_prompt, [&] { opened = m_opener(command.screen, command); });
    if (m_session.ActiveSchoolCode != before)
        refreshSchool();
    return opened;
}

}  // namespace shell
