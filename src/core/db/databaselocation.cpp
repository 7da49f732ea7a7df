#include "db/databaselocation.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace brevano::db {

namespace {

const QStringList kSchemes = {QStringLiteral("postgresql://"), QStringLiteral("postgres://")};

// A libpq keyword: letters, digits and "_".
bool validKeyword(const QString &key)
{
    static const QRegularExpression word(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return word.match(key).hasMatch();
}

// Values travel to libpq as keyword=value with ";" between pairs: a value
// with a blank, ";", a quote or a backslash would be read as something else.
bool plainValue(const QString &value)
{
    static const QRegularExpression bad(QStringLiteral("[\\s;'\\\\]"));
    return !value.isEmpty() && !bad.match(value).hasMatch();
}

QString encoded(const QString &part)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}

} // namespace

bool isServerAddress(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &scheme : kSchemes)
        if (t.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    return false;
}

DatabaseLocation DatabaseLocation::parse(const QString &text)
{
    DatabaseLocation l;
    if (!isServerAddress(text)) {
        l.m_path = text;
        return l;
    }
    l.m_server = true;
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) {
        l.m_error = QStringLiteral("indirizzo del server non valido (%1)").arg(url.errorString());
        return l;
    }
    l.m_host = url.host(QUrl::FullyDecoded);
    l.m_user = url.userName(QUrl::FullyDecoded);
    l.m_password = url.password(QUrl::FullyDecoded);
    l.m_port = url.port(0);
    QString database = url.path(QUrl::FullyDecoded);
    if (database.startsWith(u'/'))
        database.remove(0, 1);
    l.m_database = database;
    if (l.m_database.isEmpty() || l.m_database.contains(u'/')) {
        l.m_error =
            QStringLiteral("l'indirizzo del server non indica il database (postgresql://utente@host:porta/database)");
        return l;
    }
    const QUrlQuery query(url);
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        const QString key = item.first;
        if (key == QLatin1String("password")) {
            l.m_password = item.second;
            continue;
        }
        if (!validKeyword(key) || !plainValue(item.second)) {
            l.m_error = QStringLiteral("opzione \"%1\" dell'indirizzo del server non valida").arg(key);
            return l;
        }
        l.m_options.append({key, item.second});
    }
    return l;
}

DatabaseLocation DatabaseLocation::server(const QString &host, int port, const QString &database, const QString &user,
                                          const QList<QPair<QString, QString>> &options)
{
    DatabaseLocation l;
    l.m_server = true;
    l.m_host = host;
    l.m_port = port;
    l.m_database = database;
    l.m_user = user;
    l.m_options = options;
    if (database.isEmpty())
        l.m_error = QStringLiteral("manca il nome del database");
    return l;
}

QString DatabaseLocation::text() const
{
    if (!m_server)
        return m_path;
    QString t = QStringLiteral("postgresql://");
    if (!m_user.isEmpty())
        t += encoded(m_user) + u'@';
    // An IPv6 address keeps its brackets.
    t += m_host.contains(u':') ? u'[' + m_host + u']' : encoded(m_host);
    if (m_port > 0)
        t += u':' + QString::number(m_port);
    t += u'/' + encoded(m_database);
    QStringList pairs;
    for (const auto &o : m_options)
        pairs.append(o.first + u'=' + encoded(o.second));
    if (!pairs.isEmpty())
        t += u'?' + pairs.join(u'&');
    return t;
}

QString DatabaseLocation::connectOptions() const
{
    QStringList pairs;
    for (const auto &o : m_options)
        pairs.append(o.first + u'=' + o.second);
    return pairs.join(u';');
}

} // namespace brevano::db
