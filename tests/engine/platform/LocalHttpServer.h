// A small HTTP/1.1 server on 127.0.0.1 for tests: one thread accepts connections and answers each
// request with what the test's handler returns. A handler may hold the answer back until the test
// releases it, which is how a slow server is played without sleeping.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace http_test {

struct Request {
    std::string method, path, body;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // A held answer goes out once Release() has been called, or when the server is being
    // destroyed.
    bool hold = false;   // wait for Release() before answering
    // Release() does not end this wait. The connection stays open without a byte sent until the
    // destructor runs, so a client sees a server that took the request and went quiet.
    bool silent = false; // never answer (the client must time out)
};

// One thread serves one connection at a time, so a held or silent answer also keeps later
// connections waiting. The test's thread and the server thread share released_ and requests_, both
// guarded by mutex_.
class LocalHttpServer {
public:
    using Handler = std::function<Response(const Request&)>;

    // The handler runs on the server thread, so whatever it captures by reference must outlive the
    // server, and needs its own guard if the test touches it meanwhile.
    explicit LocalHttpServer(Handler a_handler) : handler_(std::move(a_handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so servers in parallel runs do not collide. The
        // getsockname call below reads back the chosen port for Url().
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket is listening and port_ is known; the members declared
        // after thread_ are initialised by then too.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // The flag goes up before Release() wakes the thread, so even a silent answer finds its
        // wait condition true. The listener is closed only after the join, as Serve() polls it
        // until then.
        stopping_ = true;
        Release();
        thread_.join();
        ::close(listener_);
    }

    std::string Url(const std::string& a_sPath) const { return "http://127.0.0.1:" + std::to_string(port_) + a_sPath; }
    // The release is lasting: after one call, later held answers go out without waiting.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }
    // Returns a copy, because the server thread may still append to the list.
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // With no client the poll gives up after 50 ms, so the loop looks at stopping_ again
            // and the destructor's join does not hang.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }

    // False means the peer closed or the read failed before the whole request had come; Answer()
    // then neither calls the handler nor records anything.
    static bool ReadRequest(int a_fd, Request& a_out) {
        std::string data;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        while (headerEnd == std::string::npos) {
            const ssize_t n = ::recv(a_fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<size_t>(n));
            // The search covers everything read so far, because the blank line may be split
            // between two reads.
            headerEnd = data.find("\r\n\r\n");
        }
        // For "POST /events HTTP/1.1" the spaces are at 4 and 12, so the path is the 7 characters
        // from 5: "/events".
        const size_t sp1 = data.find(' '), sp2 = data.find(' ', sp1 + 1);
        a_out.method = data.substr(0, sp1);
        a_out.path = data.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t length = 0;
        const size_t at = data.find("Content-Length: ");
        // 16 is the length of "Content-Length: ". A match past headerEnd belongs to the body and
        // is ignored; without the header the length stays 0.
        if (at != std::string::npos && at < headerEnd) length = std::stoul(data.substr(at + 16));
        // The last read may have brought part of the body along with the headers; the loop fetches
        // only what is still short of length.
        a_out.body = data.substr(headerEnd + 4);
        while (a_out.body.size() < length) {
            const ssize_t n = ::recv(a_fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            a_out.body.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    void Answer(int a_fd) {
        Request request;
        if (!ReadRequest(a_fd, request)) return;
        Response r = handler_(request);
        {
            std::unique_lock lock(mutex_);
            // Recorded before the wait and the send, so a test finds the request in Requests()
            // while its answer is held, and also when it never gets one.
            requests_.push_back(request);
            if (r.hold || r.silent) wake_.wait(lock, [this, &r] { return stopping_ || (released_ && !r.silent); });
        }
        if (r.silent) return;
        const std::string text = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: " + r.contentType +
                                 "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body;
        ::send(a_fd, text.data(), text.size(), MSG_NOSIGNAL);
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::vector<Request> requests_;
};

} // namespace http_test
