# Shell functions for the web page's commands (tools/run --web, tools/test-web, tools/bench-web).
# Source after setting $root.

# Installs the npm packages of tools/web-test when they are missing: a DevTools client for Debian's
# chromium and a PNG reader. Never a browser download.
web_test_packages() {
  local tests=$root/tools/web-test
  [ -d "$tests/node_modules" ] && return 0
  (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}
