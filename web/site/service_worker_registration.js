// Has the site's service worker keep the page for use with no network. Only where the page is
// served over http(s): a page opened from disk has no origin to keep it for, and the browser
// refuses a worker there. Registered once the page has loaded, so that its start comes first.
function Register() {
  navigator.serviceWorker.register('service_worker.js').catch((error) => {
    // The page itself works on; it is only not kept for use offline.
    console.warn(`race: the page is not kept for use offline: ${error.message}`);
  });
}

if ('serviceWorker' in navigator && ['http:', 'https:'].includes(location.protocol))
  window.addEventListener('load', Register, {once: true});
