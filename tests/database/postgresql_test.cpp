// What is PostgreSQL's own: what can be wrong with a server or a connection to it, and its types.

#include "database/postgresql/values.h"

#include <signal.h>

#include <atomic>
#include <thread>

#include "business.h"
#include "private_server.h"
#include "variant/error_state.h"

namespace tarlo::database::test {
namespace {

using namespace std::chrono_literals;

class Postgresql : public OnEveryEngine {
 protected:
  Postgresql() {
    other_->run("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, N INTEGER, Name TEXT)");
    other_->run("INSERT INTO T (N,Name) SELECT i,'row' FROM generate_series(1,2000) i");
  }
  // Ends every session of this database but the one that asks.
  void endSessions() {
    Server(home_.connection())
        .ask(
            "SELECT count(pg_terminate_backend(pid,5000)) FROM pg_stat_activity WHERE "
            "datname=current_database() AND application_name='tarloquery'");
  }
  static constexpr const char* kEndless = "select sum(a.N*b.N+c.N*d.N) from T a,T b,T c,T d";

  const std::unique_ptr<Other> other_ = home_.other();
  const std::unique_ptr<Database> database_ = home_.open();
};

std::vector<Engine> postgresqlOnly() {
  std::vector<Engine> chosen = engines();
  std::erase(chosen, Engine::Sqlite);
  return chosen;
}
INSTANTIATE_TEST_SUITE_P(, Postgresql, ::testing::ValuesIn(postgresqlOnly()), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Postgresql);

TEST_P(Postgresql, ConnectingTellsWhatIsWrong) {
  const std::string socket = home_.connection().substr(home_.connection().find("host="));
  const struct {
    std::string connection;
    const char* state;
    const char* part;
    Outage outage;
  } rows[] = {
      {"postgresql://u:secret@no-such-host.invalid/x", "08001", "name is not known", Outage::Gone},
      {"postgresql://127.0.0.1:1/x", "08001", "cannot be reached", Outage::Gone},
      {"postgresql://locked:secret@/postgres?" + socket, "28P01", "user or the password",
       Outage::Failing},
      {"postgresql://locked@/postgres?" + socket, "28P01", "password", Outage::Failing},
      {"postgresql://nobody_there@/postgres?" + socket, "28000", "user", Outage::Failing},
      {withDatabase(serverConnection(), "none_such"), "3D000", "no database", Outage::Failing},
      {serverConnection() + "&target_session_attrs=standby", "08001", "cannot be reached",
       Outage::Gone},
      {"postgresql://u:secret@[broken/x", "08001", "cannot be read", Outage::None},
      {"postgresql://u:secret@h/x?no_such_word=secret", "08001", "cannot be read", Outage::None},
  };
  for (const auto& row : rows) {
    const auto error = errorOf([&] { openDatabase(row.connection); });
    EXPECT_EQ(error.number(), kConnectionFailed) << row.connection;
    EXPECT_EQ(error.native().sqlState, row.state) << row.connection << error.native().text;
    EXPECT_EQ(error.native().outage, row.outage) << row.connection;
    const std::string told = error.description() + error.native().text;
    EXPECT_NE(told.find(row.part), std::string::npos) << told;
    EXPECT_EQ(told.find("secret"), std::string::npos) << told;
  }
  EXPECT_NO_THROW(openDatabase("postgres://locked:right@/postgres?" + socket));
}

TEST_P(Postgresql, ASessionThatWasEndedIsReplacedAndNoWriteIsSentTwice) {
  auto lease = database_->borrow();
  EXPECT_EQ(ask(*lease, "select Name from T where ID=1"), "trow");
  endSessions();
  EXPECT_EQ(ask(*lease, "select Name from T where ID=1"), "trow");
  endSessions();
  lease->execute("update T set N=N+1000000 where ID=1");
  EXPECT_EQ(ask(*lease, "select N from T where ID=1"), "i1000001");
  {
    Connection::Transaction transaction(*lease);
    lease->execute("update T set N=7 where ID=1");
    endSessions();
    const auto error = errorOf([&] { lease->execute("update T set N=8 where ID=2"); });
    EXPECT_EQ(error.native().outage, Outage::Gone) << error.description();
    EXPECT_NE(errorOf([&] { transaction.commit(); }).number(), 0);
  }
  EXPECT_EQ(ask(*lease, "select N from T where ID<3"), "i1000001|i2");
}

// Ended while it runs: a read is told, a write before its commit is known not to be done.
TEST_P(Postgresql, AStatementIsToldThatItsSessionWasEnded) {
  const std::pair<std::string, std::string> rows[] = {
      {kEndless, "57P01"}, {"update T set N=(" + std::string(kEndless) + ") where ID=1", "57P01"}};
  for (const auto& [sql, state] : rows) {
    std::thread ending([&] {
      std::this_thread::sleep_for(300ms);
      endSessions();
    });
    auto lease = database_->borrow();
    const auto error = errorOf([&, &text = sql] { lease->execute(text); });
    ending.join();
    EXPECT_EQ(error.number(), kConnectionFailed) << error.description();
    EXPECT_EQ(error.native().sqlState, state);
    EXPECT_EQ(database_->health(0).trouble, Trouble::NoAnswer);
  }
  EXPECT_EQ(ask(*database_->borrow(), "select N from T where ID=1"), "i1");
  EXPECT_EQ(database_->health(0).trouble, Trouble::None);
}

TEST_P(Postgresql, ACancelledOrSlowStatementLeavesTheConnection) {
  auto lease = database_->borrow();
  lease->setCommandTimeout(150ms);
  const auto timed = errorOf([&] { lease->execute(kEndless); });
  EXPECT_EQ(timed.number(), kTimeout);
  EXPECT_EQ(timed.native().sqlState, "HYT00");
  const std::string write = "update T set N=(" + std::string(kEndless) + ") where ID=1";
  EXPECT_EQ(errorOf([&] { lease->execute(write); }).number(), kTimeout);
  auto slow = lease->open("select a.ID from T a,T b,T c");
  EXPECT_EQ(errorOf([&] { slow->getRows(); }).number(), kTimeout);
  slow.reset();
  // Left in the middle, and spooled for the sake of another statement.
  lease->setCommandTimeout(30s);
  lease->open("select a.ID from T a,T b,T c");
  auto rows = lease->open("select ID from T");
  EXPECT_EQ(ask(*lease, "select count(*) from T"), "i2000");
  EXPECT_EQ(rows->getRows().array().upperBound(2), 1999);
  Connection::Transaction transaction(*lease);
  lease->execute("update T set N=5 where ID=1");
  lease->setCommandTimeout(150ms);
  EXPECT_EQ(errorOf([&] { lease->execute(kEndless); }).number(), kTimeout);
  transaction.commit();
  EXPECT_EQ(ask(*lease, "select N from T where ID=1"), "i5");
}

TEST_P(Postgresql, ReadersAreHeldToReadingByTheServer) {
  StatementContext context;
  context.rights = {.reads = {TableGroup::Business}, .writes = {}};
  context.rights.readsListedOnly = false;
  other_->run(
      "CREATE FUNCTION written() RETURNS integer LANGUAGE sql VOLATILE AS "
      "'UPDATE T SET N=0 WHERE ID=1 RETURNING 1'");
  other_->run("CREATE VIEW Sly AS SELECT written() AS ID");
  auto lease = database_->borrow();
  EXPECT_EQ(ask(*lease, "select ID from Sly"), "i1");
  other_->run("UPDATE T SET N=1 WHERE ID=1");
  lease->setContext(&context);
  EXPECT_EQ(errorOf([&] { lease->open("select ID from Sly"); }).number(), kForbidden);
  lease->setContext(nullptr);
  lease->execute("update T set N=3 where ID=2");
  lease->setContext(&context);
  EXPECT_EQ(errorOf([&] { lease->open("select ID from Sly"); }).number(), kForbidden);
  EXPECT_EQ(ask(*lease, "select N from T where ID<3"), "i1|i3");
  const auto reading = home_.open({.readOnly = true});
  EXPECT_EQ(errorOf([&] { reading->borrow()->execute("update T set N=9"); }).description(),
            "The database can only be read.");
}

TEST_P(Postgresql, ColumnsAreReadByTheirTypes) {
  other_->run(
      "CREATE TABLE K (ID serial, B bytea, J jsonb, U uuid, L int[], F bool, Big bigint, "
      "R numeric(9,3), Free numeric, V varchar(5), D date, Z timestamptz, \"Name\" text, "
      "PRIMARY KEY (V, ID))");
  other_->run(
      "INSERT INTO K (J,U,F,Big,R,Free,V,D,Z,\"Name\") VALUES ('{\"a\":1}',"
      "'00000000-0000-0000-0000-000000000001',true,9007199254740993,-0.500,"
      "12345678901234567890.12,'x','2024-02-29','2024-02-29 10:11:12','n')");
  auto lease = database_->borrow();
  EXPECT_EQ(ask(*lease, "select J,U,F,Big,R,Free,D,Name from K"),
            "t{\"a\": 1},t00000000-0000-0000-0000-000000000001,i1,I9007199254740993,n-0.5,"
            "n12345678901234567890.12,d2024-02-29 00:00:00,tn");
  EXPECT_EQ(lease->open("select * from K")->fieldCount(), 11u);
  for (const auto& [sql, part] :
       {std::pair{"select B from K", "type bytea"}, {"select K.[L] from K", "type _int4"}}) {
    const auto error = errorOf([&, &text = sql] { lease->execute(text); });
    EXPECT_NE(error.description().find(part), std::string::npos) << error.description();
  }
  const tsql::Table* table = lease->catalogue().findTable("k");
  EXPECT_EQ(table->key, (std::vector<std::size_t>{7, 0}));
  EXPECT_TRUE(table->columns[0].isIdentity);
  EXPECT_EQ(ask(*lease, "insert into K(V,Big) values('y',3000000000)"), "i2");
  EXPECT_EQ(ask(*lease, "select Big from K where Big=3000000000"), "I3000000000");
  other_->run(
      "CREATE TABLE \"k\"\"2\" (a int, \"A\" int);CREATE TABLE X (a int);"
      "CREATE TABLE \"X\" (a int)");
  for (const char* sql : {"select 1 from [k\"2]", "select a from x"}) {
    const auto error = errorOf([&] { database_->borrow()->execute(sql); });
    EXPECT_NE(error.description().find("differ in case"), std::string::npos) << sql;
  }
}

TEST_P(Postgresql, TextsThatTheServerCannotHoldAreRefused) {
  auto lease = database_->borrow();
  lease->execute("insert into T(Name) values('\xF0\x9F\x98\x80 字')");
  const std::string zero = std::string("insert into T(Name) values('a") + '\0' + "b')";
  EXPECT_EQ(errorOf([&] { lease->execute(zero); }).number(), kStatementFailed);
  EXPECT_EQ(errorOf([&] { lease->execute("insert into T(Name) values('\xFF\xFE')"); }).number(),
            kStatementFailed);
  EXPECT_EQ(ask(*lease, "select Name from T where ID>2000"), "t\xF0\x9F\x98\x80 字");
  lease->execute("set identity_insert T on");
  const auto unique = errorOf([&] { lease->execute("insert into T(ID) values(1)"); });
  EXPECT_EQ(unique.number(), kConstraint);
  EXPECT_TRUE(unique.description().starts_with("The value is there already: t.")) << unique.what();
}

TEST(PostgresqlServer, ThatIsStoppedAndComesBackIsUsedAgain) {
  if (postgresqlOnly().empty()) GTEST_SKIP();
  const PrivateServer server;
  {
    Server owner(server.connection());
    owner.ask("CREATE TABLE T (ID int PRIMARY KEY, N int)");
    owner.ask("INSERT INTO T SELECT i,i FROM generate_series(1,500) i");
  }
  const auto database = openDatabase(server.connection());
  const auto during = [&](const std::string& sql, int signal) {
    auto lease = database->borrow();
    std::thread ending([&] {
      std::this_thread::sleep_for(300ms);
      server.signal(signal);
    });
    const auto error = errorOf([&] { lease->execute(sql); });
    ending.join();
    server.waitUntilUp();
    return error;
  };
  const std::string endless = "select sum(a.N*b.N+c.N*d.N) from T a,T b,T c,T d";
  const std::string write = "update T set N=(" + endless + ") where ID=1";
  EXPECT_EQ(during(endless, SIGINT).native().outage, Outage::Gone);
  EXPECT_EQ(ask(*database->borrow(), "select N from T where ID=1"), "i1");
  // Broken down, it may have saved before it could say so.
  const auto crashed = during(write, SIGQUIT);
  EXPECT_EQ(crashed.number(), kOutcomeUnknown) << crashed.what();
  EXPECT_EQ(crashed.native().outage, Outage::Unknown);
  EXPECT_EQ(ask(*database->borrow(), "select N from T where ID=1"), "i1");
}

TEST(PostgresqlServer, ThatHasNoConnectionFreeIsBusyAndOneThatHangsIsGivenUp) {
  if (postgresqlOnly().empty()) GTEST_SKIP();
  const PrivateServer server("6");
  const auto database = openDatabase(server.connection());
  std::vector<Lease> leases;
  const auto error = errorOf([&] {
    for (int i = 0; i < 10; ++i) leases.push_back(database->borrow());
  });
  EXPECT_EQ(error.native().sqlState, "53300");
  EXPECT_EQ(error.native().outage, Outage::Busy);
  while (leases.size() > 1) leases.pop_back();
  leases[0]->setCommandTimeout(300ms);
  server.signalSessions(SIGSTOP);
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(errorOf([&] { leases[0]->execute("select 1"); }).native().outage, Outage::Gone);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);
  server.signalSessions(SIGCONT);
  // Its place is free when the server has noticed.
  ErrorState err;
  std::string seen;
  for (int tries = 0; tries < 100 && seen.empty(); ++tries) {
    if (!err.run([&] { seen = ask(*leases[0], "select 1"); })) std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(seen, "i1");
}

}  // namespace
}  // namespace tarlo::database::test
