// The form's opening operations: the drawing engine's openings over the
// form's own documents, clearing and text substitutions.

#include "draw/JwFileOpen.h"
#include "sub/Form1.h"

namespace {

template <class Open>
bool OpenWithForm(TForm1& f, const std::filesystem::path& fn, Open open) {
    if (!f.JWW1 || !f.JWS || !f.JWC || !f.JWK) return false;
    const TJwOpenHost host{*f.JWW1, *f.JWS, *f.JWC, *f.JWK,
                           [&f](TJwwData& d) { f.JwwDataFree(d); }, [&f] { f.RefFileOpen(); }};
    return open(host, fn);
}

}  // namespace

bool TForm1::proc2(const std::filesystem::path& fn) { return OpenWithForm(*this, fn, ::proc2); }
bool TForm1::proc3(const std::filesystem::path& fn) { return OpenWithForm(*this, fn, ::proc3); }
bool TForm1::proc4(const std::filesystem::path& fn) { return OpenWithForm(*this, fn, ::proc4); }
bool TForm1::proc5(const std::filesystem::path& fn) { return OpenWithForm(*this, fn, ::proc5); }
