#include "shell/instancia_unica.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace diads;

class TestInstanciaUnica : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondProgramOnOneRootIsRefused();
    void otherRootsAreIndependent();
    void staleLockOfDeadProgramIsTakenOver();
};

void TestInstanciaUnica::secondProgramOnOneRootIsRefused()
{
    QTemporaryDir root;
    std::optional<InstanciaUnica> primeira(std::in_place);
    QVERIFY(primeira->acquire(root.path()));

    InstanciaUnica segunda;
    QVERIFY(!segunda.acquire(root.path()));

    // Once the first one ends, the root is free again.
    primeira.reset();
    QVERIFY(segunda.acquire(root.path()));
}

void TestInstanciaUnica::otherRootsAreIndependent()
{
    QTemporaryDir a;
    QTemporaryDir b;
    InstanciaUnica primeira;
    InstanciaUnica segunda;
    QVERIFY(primeira.acquire(a.path()));
    // A root that does not exist yet is created for the lock.
    QVERIFY(segunda.acquire(b.path() + QStringLiteral("/nova/raiz")));
}

void TestInstanciaUnica::staleLockOfDeadProgramIsTakenOver()
{
    // A lock file written by a program that is no longer running (pid far above
    // any live process on this host).
    QTemporaryDir root;
    QFile lock(root.filePath(QStringLiteral("dia-ds.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("2147483000\ndia-ds\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    InstanciaUnica instancia;
    QVERIFY(instancia.acquire(root.path()));
}

QTEST_GUILESS_MAIN(TestInstanciaUnica)
#include "test_main_window_instancia_unica.moc"
