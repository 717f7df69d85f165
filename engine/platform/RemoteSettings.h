// A remote key-value settings service: string values fetched from somewhere else, and an
// "updated" notification once new values are in. Poll() runs on the main thread once per frame
// and is where listeners hear about new values, so they never run on another thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class IRemoteSettings {
  public:
    using Listener = std::function<void()>;
    virtual ~IRemoteSettings() = default;

    /// Starts fetching; never waits for the answer.
    virtual void Fetch() = 0;
    /// Delivers what has arrived since the last call to the listeners.
    virtual void Poll() = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = {}) const = 0;

    int Subscribe(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void Unsubscribe(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }

  protected:
    void NotifyUpdated() {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.listener) e.listener();
    }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

/// Test double: values set by the test, delivered at the next Poll after Publish.
class ManualRemoteSettings final : public IRemoteSettings {
  public:
    void Fetch() override { ++fetches; }
    void Poll() override {
        if (!published_) return;
        published_ = false;
        NotifyUpdated();
    }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void Publish(std::map<std::string, std::string> v) {
        values = std::move(v);
        published_ = true;
    }

    std::map<std::string, std::string> values;
    int fetches = 0;

  private:
    bool published_ = false;
};

} // namespace engine
