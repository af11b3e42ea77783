// The layout of a C++ library: its namespaces opened by macros, functions
// marked by an attribute macro of several definitions, wide literals through
// a paste, and configuration inside the bodies.
#include <cstdio>
#include <cwchar>

#ifdef PUGI_WIDE
#define PUGI_TEXT(t) L##t
typedef wchar_t char_t;
#else
#define PUGI_TEXT(t) t
typedef char char_t;
#endif

#if defined(_MSC_VER)
#define PUGI_NO_INLINE __declspec(noinline)
#elif defined(__GNUC__)
#define PUGI_NO_INLINE __attribute__((noinline))
#else
#define PUGI_NO_INLINE
#endif

#define PUGI_NS_BEGIN namespace pugi { namespace impl {
#define PUGI_NS_END } }

PUGI_NS_BEGIN
	int count_chars(const char_t* s);
	int twice(int x);

	PUGI_NO_INLINE int count_chars(const char_t* s)
	{
		int n = 0;
		while (s[n]) n++;
		return n;
	}

	int twice(int x)
	{
#ifdef PUGI_WIDE
		return 2 * x + 1;
#else
		return 2 * x;
#endif
	}

	PUGI_NO_INLINE int word_length()
	{
		return count_chars(PUGI_TEXT("word"));
	}

	int doubled_length()
	{
		return twice(count_chars(PUGI_TEXT("pair")));
	}
PUGI_NS_END

int main()
{
	std::printf("%d %d\n", pugi::impl::word_length(), pugi::impl::doubled_length());
	return 0;
}
