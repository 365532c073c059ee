// Debian's chromium, headless. Never a downloaded browser: the path is the system's.
export const kChromium = process.env.TIDEWISP_CHROMIUM ?? '/usr/bin/chromium';

export function launchChromium(puppeteer) {
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    // The sandbox needs user namespaces, which containers and root sessions often lack.
    args: ['--no-sandbox', '--disable-gpu', '--hide-scrollbars', '--mute-audio'],
  });
}
