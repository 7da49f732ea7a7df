/*
 * Runs the PostgreSQL client tools to copy, check and restore a server database. locationOf turns
 * an open QSqlDatabase connection into a DatabaseLocation. serverEnvironment turns that location
 * and a password into libpq variables laid over a base environment. runTool looks the tool up on
 * the PATH, runs it with that environment and blocks until it ends. dumpServerDatabase,
 * checkServerArchive and restoreServerDatabase differ only in the tool, its arguments and the
 * environment they hand to runTool. Each reports failure as false, with an Italian message in
 * *error when error is not null.
 */
#include "db/serverdump.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace brevano::db {

namespace {

// libpq's connection keywords and the variables that stand for them.
const QHash<QString, QString> &keywordVariables()
{
    // Built once, on the first call, as a function-local static. Keys must match the option names
    // exactly as locationOf stores them (trimmed, case-sensitive), and a keyword absent here is
    // dropped by serverEnvironment. Host, port, user and database have their own fields in
    // DatabaseLocation, so they are not in this table.
    static const QHash<QString, QString> variables = {
        {QStringLiteral("hostaddr"), QStringLiteral("PGHOSTADDR")},
        {QStringLiteral("passfile"), QStringLiteral("PGPASSFILE")},
        {QStringLiteral("channel_binding"), QStringLiteral("PGCHANNELBINDING")},
        {QStringLiteral("service"), QStringLiteral("PGSERVICE")},
        {QStringLiteral("options"), QStringLiteral("PGOPTIONS")},
        {QStringLiteral("application_name"), QStringLiteral("PGAPPNAME")},
        {QStringLiteral("sslmode"), QStringLiteral("PGSSLMODE")},
        {QStringLiteral("requiressl"), QStringLiteral("PGREQUIRESSL")},
        {QStringLiteral("sslcompression"), QStringLiteral("PGSSLCOMPRESSION")},
        {QStringLiteral("sslcert"), QStringLiteral("PGSSLCERT")},
        {QStringLiteral("sslkey"), QStringLiteral("PGSSLKEY")},
        {QStringLiteral("sslcertmode"), QStringLiteral("PGSSLCERTMODE")},
        {QStringLiteral("sslrootcert"), QStringLiteral("PGSSLROOTCERT")},
        {QStringLiteral("sslcrl"), QStringLiteral("PGSSLCRL")},
        {QStringLiteral("sslcrldir"), QStringLiteral("PGSSLCRLDIR")},
        {QStringLiteral("sslsni"), QStringLiteral("PGSSLSNI")},
        {QStringLiteral("sslnegotiation"), QStringLiteral("PGSSLNEGOTIATION")},
        {QStringLiteral("requirepeer"), QStringLiteral("PGREQUIREPEER")},
        {QStringLiteral("require_auth"), QStringLiteral("PGREQUIREAUTH")},
        {QStringLiteral("ssl_min_protocol_version"), QStringLiteral("PGSSLMINPROTOCOLVERSION")},
        {QStringLiteral("ssl_max_protocol_version"), QStringLiteral("PGSSLMAXPROTOCOLVERSION")},
        {QStringLiteral("gssencmode"), QStringLiteral("PGGSSENCMODE")},
        {QStringLiteral("krbsrvname"), QStringLiteral("PGKRBSRVNAME")},
        {QStringLiteral("gsslib"), QStringLiteral("PGGSSLIB")},
        {QStringLiteral("gssdelegation"), QStringLiteral("PGGSSDELEGATION")},
        {QStringLiteral("connect_timeout"), QStringLiteral("PGCONNECT_TIMEOUT")},
        {QStringLiteral("client_encoding"), QStringLiteral("PGCLIENTENCODING")},
        {QStringLiteral("target_session_attrs"), QStringLiteral("PGTARGETSESSIONATTRS")},
        {QStringLiteral("load_balance_hosts"), QStringLiteral("PGLOADBALANCEHOSTS")},
    };
    return variables;
}

// The last lines a tool wrote on its standard error, on one line.
QString toolWords(QProcess &process)
{
    // Empty lines are skipped so that blank trailing output does not crowd out the message. With
    // five lines a..e the loop leaves c, d, e, and the result is "c d e"; simplified also folds
    // runs of whitespace, a stray '\r' included.
    QStringList lines = QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    while (lines.size() > 3)
        lines.removeFirst();
    return lines.join(u' ').simplified();
}

// Blocks the calling thread with no timeout, both for the start and for the end. error may be
// null.
bool runTool(const QString &tool, const QStringList &arguments, const QProcessEnvironment &environment, QString *error)
{
    const QString program = QStandardPaths::findExecutable(tool);
    // missingToolText searches the PATH again; here it finds nothing, so it returns the install
    // message rather than "".
    if (program.isEmpty()) {
        if (error)
            *error = missingToolText(tool);
        return false;
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    // Any read from standard input gets end of file at once instead of waiting on this program's
    // own input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // -1 waits without a time limit; a failed start (for example, an executable that cannot be
    // run) is reported with Qt's errorString.
    if (!process.waitForStarted(-1)) {
        if (error)
            *error = QStringLiteral("impossibile avviare %1 (%2)").arg(tool, process.errorString());
        return false;
    }
    // The return value is not used; exitStatus and exitCode below decide the outcome.
    process.waitForFinished(-1);
    // Success needs both a normal exit and code 0; a crash is reported as "interrotto", whatever
    // its code.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (error) {
        const QString words = toolWords(process);
        *error = process.exitStatus() == QProcess::NormalExit
                     ? QStringLiteral("%1 non riuscito (codice %2)").arg(tool).arg(process.exitCode())
                     : QStringLiteral("%1 interrotto").arg(tool);
        // The message reads "<tool> non riuscito (codice N): <last stderr lines>", or it ends
        // after the code when stderr was empty.
        if (!words.isEmpty())
            *error += QStringLiteral(": ") + words;
    }
    return false;
}

} // namespace

// connectOptions is read as "key=value;key=value". For example, "connect_timeout=5;
// sslmode=require" gives (connect_timeout, 5) and (sslmode, require). equals > 0 drops entries
// that have no '=' or begin with one. A port that is not positive (unset) becomes 0, which
// serverEnvironment leaves to libpq.
DatabaseLocation locationOf(const QSqlDatabase &db)
{
    QList<QPair<QString, QString>> options;
    for (const QString &pair : db.connectOptions().split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals > 0)
            options.append({pair.left(equals).trimmed(), pair.mid(equals + 1).trimmed()});
    }
    return DatabaseLocation::server(db.hostName(), db.port() > 0 ? db.port() : 0, db.databaseName(), db.userName(),
                                    options);
}

// Starts from a copy of base, and each insert overrides whatever base held for that variable.
// PGDATABASE is always set, so base's own value never survives. An empty password keeps base's
// PGPASSWORD. Options are applied in order, so a repeated keyword ends with its last value.
QProcessEnvironment serverEnvironment(const DatabaseLocation &location, const QString &password,
                                      const QProcessEnvironment &base)
{
    QProcessEnvironment env = base;
    // Parts left empty in the address are libpq's defaults, which the
    // program's own connection takes from the same environment.
    if (!location.host().isEmpty())
        env.insert(QStringLiteral("PGHOST"), location.host());
    // Port 0 (unknown) leaves PGPORT as base has it.
    if (location.port() > 0)
        env.insert(QStringLiteral("PGPORT"), QString::number(location.port()));
    if (!location.user().isEmpty())
        env.insert(QStringLiteral("PGUSER"), location.user());
    env.insert(QStringLiteral("PGDATABASE"), location.database());
    if (!password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    for (const auto &option : location.options()) {
        const QString variable = keywordVariables().value(option.first);
        if (!variable.isEmpty())
            env.insert(variable, option.second);
    }
    return env;
}

// Returns "" whenever the tool is found. Otherwise pg_restore gets "il ripristino" and any other
// name gets "la copia", and both %1 take the tool's name.
QString missingToolText(const QString &tool)
{
    if (!QStandardPaths::findExecutable(tool).isEmpty())
        return QString();
    const QString work =
        tool == QLatin1String("pg_restore") ? QStringLiteral("il ripristino") : QStringLiteral("la copia");
    return QStringLiteral("%1 non installato: %2 di un database su server PostgreSQL si fa con %1 "
                          "(pacchetto postgresql-client)")
        .arg(tool, work);
}

// --no-password makes pg_dump fail instead of prompting when libpq finds no password. That
// failure's stderr tail then reaches error through runTool.
bool dumpServerDatabase(const DatabaseLocation &location, const QString &password, const QString &file, QString *error)
{
    // Custom format: compressed, and pg_restore can read it back table by
    // table, in one transaction.
    return runTool(QStringLiteral("pg_dump"),
                   {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                    QStringLiteral("--file=") + QDir::toNativeSeparators(file)},
                   serverEnvironment(location, password), error);
}

// False when the file cannot be opened or is shorter than five bytes, as well as for any other
// leading bytes.
bool isServerArchive(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "PGDMP";
}

// The magic check comes first so that pg_restore never starts on a file of another kind. --list
// reads only the archive and reaches no server, so the plain system environment is enough. The
// listing itself is not read; only the exit status counts.
bool checkServerArchive(const QString &path, QString *error)
{
    if (!isServerArchive(path)) {
        if (error)
            *error = QStringLiteral("non è una copia fatta da pg_dump");
        return false;
    }
    return runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QDir::toNativeSeparators(path)},
                   QProcessEnvironment::systemEnvironment(), error);
}

// --if-exists keeps --clean's drops from failing on objects the target database lacks.
// --no-privileges leaves out the archive's GRANT and REVOKE statements.
bool restoreServerDatabase(const DatabaseLocation &location, const QString &password, const QString &archive,
                           QString *error)
{
    // "--dbname=" with an empty name: pg_restore restores into a database
    // (it would only print the statements without one) and libpq takes the
    // name from PGDATABASE, like every other part of the address. The tables
    // are dropped and made again in one transaction; objects are owned by the
    // user restoring, whoever owned them on the server the copy came from.
    return runTool(QStringLiteral("pg_restore"),
                   {QStringLiteral("--dbname="), QStringLiteral("--no-password"), QStringLiteral("--clean"),
                    QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"), QStringLiteral("--no-owner"),
                    QStringLiteral("--no-privileges"), QDir::toNativeSeparators(archive)},
                   serverEnvironment(location, password), error);
}

} // namespace brevano::db
