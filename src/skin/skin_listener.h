// Base class of the forms and menus that are built from a skin and can build themselves from it again.
#pragma once

namespace tarvesk {

class Properties;

// It is listed in its owner while it lives, so the owner must outlive it. Loading another skin notifies
// nobody: whoever loads it calls `reload_skin`.
class SkinListener {
public:
    explicit SkinListener(Properties& owner);
    virtual ~SkinListener();
    SkinListener(const SkinListener&) = delete;
    SkinListener& operator=(const SkinListener&) = delete;

    virtual void reload_skin(const Properties& skin) = 0;

    Properties& owner() const { return owner_; }

private:
    Properties& owner_;
};

}
