#pragma once
// An HTTP server for tests on 127.0.0.1 at a port of its own choosing: routes are added first,
// then Start; Stop (or the destructor) ends it. Counts the requests it answered.
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

class LoopbackServer {
public:
    ~LoopbackServer() { Stop(); }
    // Answers GET `path` with `body` as JSON (or the given status).
    void Answer(const std::string& path, std::string body, int status = 200) {
        Route(path, [body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    void Route(const std::string& path, httplib::Server::Handler handler) {
        _server.Get(path, [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            handler(req, res);
        });
    }
    void Start() {
        port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    void Stop() {
        if (!_thread.joinable()) return;
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    int port = 0;
    std::atomic<int> requests{0};

private:
    httplib::Server _server;
    std::thread _thread;
};
