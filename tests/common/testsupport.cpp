#include "testsupport.h"

#include "db/connection.h"
#include "db/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace brevano::test {

bool ScriptedDialogs::askYesNo(const QString &text, const QString &title, MessageIcon icon)
{
    shown.append({QStringLiteral("yesno"), text, title, icon, {}});
    return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
}

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title,
                                  const QString &proposed)
{
    shown.append({QStringLiteral("input"), prompt, title, MessageIcon::None, proposed});
    return inputAnswers.isEmpty() ? QString() : inputAnswers.takeFirst();
}

void ScriptedDialogs::message(const QString &text, const QString &title, MessageIcon icon)
{
    shown.append({QStringLiteral("message"), text, title, icon, {}});
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == QLatin1String("message"))
            out.append(s.text);
    return out;
}

TempDatabase::TempDatabase()
{
    static int counter = 0;
    m_path = m_dir.filePath(QStringLiteral("test.db"));
    m_name = QStringLiteral("test_%1").arg(++counter);
    QString error;
    if (!db::createDatabaseX(m_path, &error))
        qFatal("cannot create test database: %s", qPrintable(error));
    if (!db::openConnection(m_name, m_path, &error))
        qFatal("cannot open test database: %s", qPrintable(error));
}

TempDatabase::~TempDatabase()
{
    db::closeConnection(m_name);
}

QSqlDatabase TempDatabase::db() const
{
    return QSqlDatabase::database(m_name, false);
}

bool TempDatabase::exec(const QString &sql)
{
    QSqlQuery q(db());
    if (!q.exec(sql)) {
        qWarning("SQL failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

} // namespace brevano::test
