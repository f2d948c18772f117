#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QTextStream;

namespace qc {

class LocalActions;

// The running program's end of the local actions: a socket in the user's own runtime folder,
// open to this user alone (the folder's and the socket's modes, and the peer's user checked
// at every connection). A request must come whole, within its size, in a few seconds.
class QtLocalActionServer : public QObject {
public:
    explicit QtLocalActionServer(const LocalActions& actions);
    ~QtLocalActionServer() override;

    // Listens for the program folder's actions; a line for the terminal when it cannot.
    QString start(const QString& programFolder);

private:
    void take(QLocalSocket* socket);

    const LocalActions& actions_;
    std::unique_ptr<QLocalServer> server_;
};

// The asking end, as "quillcast --next" runs it: sends the request to the program running
// for the program folder, writes the answer's line to `out` (exit status 0) or one line to
// `err` (exit status 1), and never opens a window.
int askRunningQuillcast(const QString& programFolder, const QByteArray& request, QTextStream& out,
                        QTextStream& err);

} // namespace qc
